#pragma once
// Sequential access to packed little-endian binary records, field by field. A field that
// does not lie wholly inside the bytes is left unchanged, so a short record fills only what
// it holds.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class RecordReader {
  public:
    explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}
    void Seek(size_t offset) { pos_ = offset; }
    void Skip(size_t count) { pos_ += count; }
    size_t Position() const { return pos_; }

    template <typename T>
    void Field(T& value) {
        static_assert(std::is_arithmetic_v<T>);
        if (pos_ <= bytes_.size() && bytes_.size() - pos_ >= sizeof(T)) {
            using U = std::conditional_t<
                sizeof(T) == 1, uint8_t,
                std::conditional_t<sizeof(T) == 2, uint16_t,
                                   std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
            U raw = 0;
            for (size_t i = 0; i < sizeof(T); ++i)
                raw |= static_cast<U>(static_cast<U>(static_cast<uint8_t>(bytes_[pos_ + i]))
                                      << (8 * i));
            std::memcpy(&value, &raw, sizeof(T));
        }
        pos_ += sizeof(T);
    }
    template <typename T, size_t N>
    void Field(std::array<T, N>& values) {
        for (T& v : values) Field(v);
    }
    // A text of count single-byte characters, read as stored (the pad is the writer's).
    void Text(std::string& text, size_t count, char /*pad*/ = ' ') {
        if (pos_ <= bytes_.size() && bytes_.size() - pos_ >= count)
            text.assign(bytes_.substr(pos_, count));
        pos_ += count;
    }

  private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

class RecordWriter {
  public:
    template <typename T>
    void Field(const T& value) {
        static_assert(std::is_arithmetic_v<T>);
        using U = std::conditional_t<
            sizeof(T) == 1, uint8_t,
            std::conditional_t<sizeof(T) == 2, uint16_t,
                               std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
        U raw;
        std::memcpy(&raw, &value, sizeof(T));
        for (size_t i = 0; i < sizeof(T); ++i) bytes_ += static_cast<char>((raw >> (8 * i)) & 0xFF);
    }
    template <typename T, size_t N>
    void Field(const std::array<T, N>& values) {
        for (const T& v : values) Field(v);
    }
    // A text written as exactly count bytes, padded with pad.
    void Text(const std::string& text, size_t count, char pad = ' ') {
        std::string t = text.substr(0, count);
        t.resize(count, pad);
        bytes_ += t;
    }
    // Zero bytes up to offset (no effect when already there).
    void PadTo(size_t offset) {
        if (bytes_.size() < offset) bytes_.resize(offset, '\0');
    }
    const std::string& Bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

// How many whole records of recordSize the bytes hold; a partial last record is logged with
// the file's name.
size_t WholeRecordCount(size_t size, size_t recordSize, const std::string& name);

// The whole records of recordSize in bytes, each filled by read(RecordReader&, T&) from its
// own bytes; a partial last record is left out and logged with the file's name.
template <typename T, typename Read>
std::vector<T> ReadWholeRecords(std::string_view bytes, size_t recordSize, const std::string& name,
                                Read read) {
    std::vector<T> records(WholeRecordCount(bytes.size(), recordSize, name));
    for (size_t k = 0; k < records.size(); ++k) {
        RecordReader in(bytes.substr(k * recordSize, recordSize));
        read(in, records[k]);
    }
    return records;
}
