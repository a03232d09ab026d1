#pragma once

#include <QObject>

namespace ombrel {

struct CommandContext;

// The Window menu's arrangement of child windows and Close All.
class WindowCommands : public QObject {
    Q_OBJECT
public:
    explicit WindowCommands(CommandContext& context);

private:
    void closeAll();

    CommandContext& ctx_;
};

} // namespace ombrel
