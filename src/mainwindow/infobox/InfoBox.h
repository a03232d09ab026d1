#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace ombrel {

// The indicators of the Settings page, by index.
enum class Indicator {
    AutoShow = 0,
    Container = 1,
    ConfirmDelete = 2,
    RememberPaths = 3,
    AlertWhenFinished = 4,
    ClockIt = 5,
    KeyFile = 6,
    FolderMonitor = 7,
    Recorder = 8,
    Restore = 9,
    StrongProtection = 10,
};

// The info box: the append-only status log, and a read-only page of eleven option indicators.
// Its buttons only signal; the main window carries out what they ask.
class InfoBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int kIndicatorCount = 11;
    static constexpr int kMinWidthTwips = 4740;
    static constexpr int kMinHeightTwips = 3075;

    explicit InfoBox(QWidget* parent = nullptr);

    // Adds one line, ended by CR LF, and keeps the newest line in view.
    void appendLine(const QString& line);
    const QString& text() const { return log_; }
    void clear();

    void setIndicator(Indicator which, bool on);
    bool indicator(Indicator which) const;

Q_SIGNALS:
    void saveRequested();
    void closeRequested();
    void settingsRequested();
    // The user clicked an indicator; it has kept its state.
    void indicatorClicked();

private:
    void logChanged();

    QString log_;
    QTabWidget* tabs_;
    QPlainTextEdit* view_;
    QCheckBox* indicators_[kIndicatorCount];
    QToolButton* save_;
};

} // namespace ombrel
