// Blocks written on the writer's thread: in order and whole, and neither a failed write nor an
// unfinished stream leaves the caller waiting or writes on.
#include <gtest/gtest.h>

#include <future>
#include <memory>

#include <QBuffer>

#include "engine/WriteBehind.h"
#include "support/FailDevice.h"

namespace ombrel::test {
namespace {

constexpr std::size_t kBlock = 4096;

// Fills the next block with a pattern of its own, hands it over and keeps what it should write.
bool submitBlock(WriteBehind& writer, int index, std::size_t size, QByteArray& expected) {
    std::uint8_t* block = writer.nextBlock();
    if (block == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < size; ++i) {
        block[i] = static_cast<std::uint8_t>(index * 31 + i);
    }
    expected.append(reinterpret_cast<const char*>(block), static_cast<qsizetype>(size));
    writer.submit(size);
    return true;
}

TEST(WriteBehind, WritesEveryBlockWholeAndInOrder) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QByteArray expected;
    {
        WriteBehind writer(out, kBlock);
        // Many more blocks than are in flight, of uneven sizes, so every slot is reused often.
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(submitBlock(writer, i, (static_cast<std::size_t>(i) * 613) % kBlock + 1, expected));
        }
        EXPECT_TRUE(writer.finish());
        EXPECT_EQ(out.data(), expected); // all written once finish() returns
    }
    EXPECT_EQ(out.data(), expected);
}

TEST(WriteBehind, AFailedWriteEndsTheStreamSoon) {
    QBuffer inner;
    inner.open(QIODevice::WriteOnly);
    FailDevice failing(inner, FailDevice::Failing::Writes, 2 * kBlock + 100);
    WriteBehind writer(failing, kBlock);
    QByteArray expected;
    int handedOut = 0;
    while (handedOut < 100 && submitBlock(writer, handedOut, kBlock, expected)) {
        ++handedOut;
    }
    EXPECT_FALSE(writer.finish());
    // The third block fails; the caller learns it before it has filled every slot twice over.
    EXPECT_LE(handedOut, 7);
    EXPECT_EQ(inner.data(), expected.left(2 * kBlock + 100));
}

// Holds its first write until the test opens the gate.
class GatedDevice : public QBuffer {
public:
    std::promise<void> entered;
    std::shared_future<void> gate;

protected:
    qint64 writeData(const char* data, qint64 size) override {
        if (!waited_) {
            waited_ = true;
            entered.set_value();
            gate.wait();
        }
        return QBuffer::writeData(data, size);
    }

private:
    bool waited_ = false;
};

TEST(WriteBehind, AnUnfinishedStreamStopsAfterTheWriteUnderWay) {
    GatedDevice out;
    out.open(QIODevice::WriteOnly);
    std::promise<void> open;
    out.gate = open.get_future().share();
    std::future<void> entered = out.entered.get_future();
    QByteArray expected;
    auto writer = std::make_unique<WriteBehind>(out, kBlock);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(submitBlock(*writer, i, kBlock, expected));
    }
    entered.wait();
    // The stream is given up (an abort) while the first block is being written, as the
    // destructor does; only then may that write end.
    writer->abandon();
    open.set_value();
    writer.reset();
    EXPECT_EQ(out.data(), expected.left(kBlock)); // the two queued blocks were not written
}

} // namespace
} // namespace ombrel::test
