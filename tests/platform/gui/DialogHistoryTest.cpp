// Qt's own file dialogs write the folders they visit into the user's "QtProject" settings, which
// every Qt program shares. With no history kept, the dialogs leave those settings as they were
// and are never the desktop's native ones, which keep a record of their own.
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include "platform/gui/MessageBoxUi.h"
#include "support/TempHome.h"

namespace ombrel::test {
namespace {

const QString kHistory = QStringLiteral("FileDialog/history");
const QString kLastVisited = QStringLiteral("FileDialog/lastVisited");

class ToolkitDialogHistory : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt reads the place of the user's settings once per process: point it at this test's.
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, home.configHome());
        }
        QDir().mkpath(visited());
        writeFile(visited() + QStringLiteral("/chosen.txt"), "x");
    }

    QString visited() const { return home.work() + QStringLiteral("/private-folder"); }

    // What Qt's dialogs keep: the history and the last folder, as stored.
    QStringList stored() const {
        const QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
        return settings.value(kHistory).toStringList() << settings.value(kLastVisited).toString();
    }

    // Once the dialog is up, chooses path in it and accepts, as the user would.
    void answerWith(const QString& path) {
        QTimer::singleShot(0, qApp, [this, path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                answerWith(path); // not shown yet
                return;
            }
            ownDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept(); // runs the file dialog's own accept
        });
    }

    TempHome home;
    bool ownDialog = false;
};

TEST_F(ToolkitDialogHistory, NoneLeavesQtsRecordAsItWasAndKeptLetsQtRecord) {
    using Show = std::function<QString(MessageBoxUi&, const QString& folder)>;
    const QString none = QStringLiteral("file:///earlier/choice");
    const struct {
        const char* dialog;
        Show show;
        QString answer;
    } cases[] = {
        {"open",
         [](MessageBoxUi& ui, const QString& f) { return ui.openFile(QStringLiteral("Open"), f, QString()); },
         visited() + QStringLiteral("/chosen.txt")},
        {"save",
         [](MessageBoxUi& ui, const QString& f) { return ui.saveFile(QStringLiteral("Save"), f, QString()); },
         visited() + QStringLiteral("/new.txt")},
        {"folder",
         [](MessageBoxUi& ui, const QString& f) { return ui.chooseFolder(QStringLiteral("Folder"), f); },
         visited()},
    };
    // Qt notes the folder shown, which for a chosen folder is the one holding it.
    const QString workUrl = QUrl::fromLocalFile(home.work()).toString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        {
            QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
            settings.setValue(kHistory, QStringList{none});
            settings.remove(kLastVisited);
        }
        MessageBoxUi ui;
        ui.setDialogHistory(DialogHistory::None);
        answerWith(c.answer);
        EXPECT_EQ(c.show(ui, visited()), c.answer);
        EXPECT_TRUE(ownDialog);
        EXPECT_EQ(stored(), QStringList({none, QString()}));

        // Kept: Qt's own record goes on as before, and so could have shown the folder above.
        ui.setDialogHistory(DialogHistory::Kept);
        answerWith(c.answer);
        EXPECT_EQ(c.show(ui, visited()), c.answer);
        EXPECT_FALSE(ownDialog);
        EXPECT_FALSE(stored().filter(workUrl).isEmpty()) << stored().join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace
} // namespace ombrel::test
