#include "tools/splitter/PieceOutput.h"

#include "engine/SafeOutputFile.h"

namespace ombrel {
namespace {

class DiskOutput : public PieceOutput {
public:
    explicit DiskOutput(const QString& folder) : file_(folder) {}

    bool open() override { return file_.open(); }
    bool write(const char* data, qint64 size) override { return file_.write(data, size); }
    bool commit(const QString& target, bool replace) override { return file_.commit(target, replace); }
    void discard() override { file_.discard(); }
    QString errorString() const override { return file_.errorString(); }

private:
    SafeOutputFile file_;
};

} // namespace

PieceOutputFactory diskOutputs() {
    return [](const QString& folder) { return std::make_unique<DiskOutput>(folder); };
}

} // namespace ombrel
