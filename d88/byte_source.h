#ifndef D88_BYTE_SOURCE_H
#define D88_BYTE_SOURCE_H

#include <cstdint>
#include <cstring>

namespace d88 {

// What one positioned read brought: the bytes that came, and the system's
// error number when it failed (0 at a plain end of the bytes).
struct SourceRead {
    int bytes = 0;
    int error = 0;
};

// Where an image's bytes come from: a file, or bytes already in memory. The
// reader asks only for stretches at positions, so a source keeps no offset,
// and every read says both how many bytes came and why no more did.
class ByteSource {
  public:
    // Reads up to count bytes at position into dest; fewer only at the end of
    // the bytes or on an error.
    virtual SourceRead readAt(std::int64_t position, unsigned char* dest, int count) = 0;
    // How many bytes there are, or -1 when that cannot be told.
    virtual std::int64_t size() const = 0;
    // All size() bytes, when they already lie in memory: a reader then looks
    // at them where they are instead of copying each stretch it reads. Null
    // when they must be read.
    virtual const unsigned char* bytes() const { return nullptr; }

  protected:
    ~ByteSource() = default;
};

// An image that is already in memory: a page's file, a test's fixture, a
// fuzzer's input. The bytes are the caller's and must outlive the source.
class MemorySource final : public ByteSource {
  public:
    MemorySource(const unsigned char* data, std::int64_t length)
        : data_(data), length_(length < 0 ? 0 : length) {}

    SourceRead readAt(std::int64_t position, unsigned char* dest, int count) override {
        SourceRead got;
        if (position < 0 || count <= 0 || position >= length_) {
            return got;
        }
        const std::int64_t left = length_ - position;
        got.bytes = left < count ? static_cast<int>(left) : count;
        std::memcpy(dest, data_ + position, static_cast<std::size_t>(got.bytes));
        return got;
    }
    std::int64_t size() const override { return length_; }
    const unsigned char* bytes() const override { return data_; }

  private:
    const unsigned char* data_;
    std::int64_t length_;
};

}  // namespace d88

#endif
