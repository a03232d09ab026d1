#pragma once

#include <memory>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace ombrel {

class DisguiseEditor;
class DisguiseWindow;
class Shutdown;
struct CommandContext;

// The disguise: after the idle time, or from the toolbar's "Disguise" button, a plain text
// editor takes the program's place and every window of the program disappears. Typing the
// unlock word into the emptied editor brings them back; closing the editor ends the program.
// When the idle time is up and the method is not "Note", the program ends at once.
class DisguiseTool : public QObject {
    Q_OBJECT
public:
    DisguiseTool(CommandContext& context, Shutdown& shutdown);
    ~DisguiseTool() override;

    // The editor, once it has been shown.
    DisguiseWindow* window() const { return window_.get(); }

private:
    void idleTimeUp();
    void disguise();
    void wayBack();
    void readText();
    void textChanged(const QString& text);
    void askToSave();
    void information(const QString& text);
    void endProgram();

    CommandContext& ctx_;
    Shutdown& shutdown_;
    std::unique_ptr<DisguiseWindow> window_;
    std::unique_ptr<DisguiseEditor> editor_;
    // The program's windows the editor hid, to be shown again on the way back.
    QList<QPointer<QWidget>> hidden_;
    bool ending_ = false;
};

} // namespace ombrel
