#pragma once

#include <QObject>
#include <QPointer>

namespace ombrel {

class DescriptorWindow;
struct CommandContext;

// The content descriptor: made on first use, afterwards only hidden and shown, so its fields
// survive until the program ends. Save appends one entry to the records file.
class DescriptorTool : public QObject {
    Q_OBJECT
public:
    explicit DescriptorTool(CommandContext& context);

    void show();

private:
    void load();
    void itemChosen(bool fileType);
    void browse();
    void save();
    void close();

    CommandContext& ctx_;
    QPointer<DescriptorWindow> window_;
};

} // namespace ombrel
