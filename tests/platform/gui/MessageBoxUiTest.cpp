// The real message boxes and file dialogs: each one waits in the Ui's open dialogs, closes as
// cancelled when they are withheld, and does not show at all while they stay withheld.
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "platform/gui/MessageBoxUi.h"
#include "support/TempHome.h"

namespace ombrel::test {
namespace {

struct CountingListener : OpenDialogs::Listener {
    void dialogWaitStarted() override { ++started; }
    void dialogWaitEnded() override { ++ended; }
    int started = 0;
    int ended = 0;
};

struct Asking {
    const char* name;
    // Asks, and says whether the answer was the one of a cancelled dialog.
    std::function<bool(Ui&, const QString& folder)> cancelled;
};

const Asking kAsks[] = {
    {"information",
     [](Ui& ui, const QString&) {
         ui.information(QString(), QStringLiteral("Note"));
         return true;
     }},
    {"question",
     [](Ui& ui, const QString&) {
         return ui.question(QString(), QStringLiteral("Sure?"), Buttons::YesNo) == Answer::Cancel;
     }},
    {"open",
     [](Ui& ui, const QString& folder) { return ui.openFile(QStringLiteral("Open"), folder, {}).isEmpty(); }},
    {"save",
     [](Ui& ui, const QString& folder) {
         return ui.saveFile(QStringLiteral("Save As"), folder, {}).isEmpty();
     }},
    {"folder",
     [](Ui& ui, const QString& folder) {
         return ui.chooseFolder(QStringLiteral("Folder"), folder).isEmpty();
     }},
};

TEST(MessageBoxUi, WithholdingClosesTheOpenDialogAsCancelledAndKeepsNewOnesUnseen) {
    TempHome home;
    QWidget parent;
    parent.show();
    for (const Asking& ask : kAsks) {
        SCOPED_TRACE(ask.name);
        MessageBoxUi ui(&parent);
        CountingListener listener;
        ui.dialogs().setListener(&listener);
        bool shownWhileWaiting = false;
        bool stayedOpen = false;
        QTimer::singleShot(0, &parent, [&] {
            shownWhileWaiting = QApplication::activeModalWidget() != nullptr && ui.dialogs().anyWaiting();
            ui.dialogs().withhold();
            // Only a failsafe: a dialog the withholding missed is closed here, and told.
            QTimer::singleShot(0, &parent, [&] {
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    stayedOpen = true;
                    modal->hide();
                }
            });
        });
        EXPECT_TRUE(ask.cancelled(ui, home.work()));
        EXPECT_TRUE(shownWhileWaiting);
        QCoreApplication::processEvents();
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(listener.started, 1);
        EXPECT_EQ(listener.ended, 1);
        EXPECT_FALSE(ui.dialogs().anyWaiting());

        // Withheld: answered at once, never shown (a shown one would be hidden here, and told).
        bool shownWithheld = false;
        QTimer::singleShot(0, &parent, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shownWithheld = true;
                modal->hide();
            }
        });
        EXPECT_TRUE(ask.cancelled(ui, home.work()));
        EXPECT_FALSE(shownWithheld);
        EXPECT_EQ(listener.started, 1);
        QCoreApplication::processEvents(); // the guard above runs, and finds nothing
        EXPECT_FALSE(shownWithheld);
        ui.dialogs().setListener(nullptr);
    }
}

} // namespace
} // namespace ombrel::test
