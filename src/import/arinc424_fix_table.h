// Every fix that the legs of an ARINC 424 file name, under one compact key,
// with the position of its first defining record: the index the legs are
// resolved through once the whole file is read, since a fix record may come
// after the legs that name it. Its size follows the fixes named, never the
// rest of the file.
#ifndef SIDSTAR_IMPORT_ARINC424_FIX_TABLE_H_
#define SIDSTAR_IMPORT_ARINC424_FIX_TABLE_H_

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "import/arinc424_coordinates.h"

namespace sidstar {

// A fix as the rules tell fixes apart: identifier (5 characters), ICAO code
// (2), section and subsection (2), and the airport (4) of a terminal fix;
// a part the rules do not use for the fix's kind is blank.
struct FixKey {
  std::array<char, 13> bytes{};

  std::string_view Identifier() const { return {bytes.data(), 5}; }
  std::string_view IcaoCode() const { return {bytes.data() + 5, 2}; }
  std::string_view Section() const { return {bytes.data() + 7, 2}; }  // section, subsection
  std::string_view Airport() const { return {bytes.data() + 9, 4}; }
  bool operator==(const FixKey&) const = default;
};

// `identifier` padded with blanks to 5 characters, `icao_code` to 2, and
// `airport` to 4; `section` is the section and subsection, 2 characters.
// Inline: every fix record and leg makes one.
inline FixKey MakeFixKey(std::string_view identifier, std::string_view icao_code,
                         std::string_view section, std::string_view airport) {
  FixKey key;
  size_t at = 0;
  // Most parts come whole: a copy of a size known where it is inlined.
  const auto place = [&](std::string_view text, size_t size) {
    if (text.size() == size) {
      std::memcpy(key.bytes.data() + at, text.data(), size);
      at += size;
      return;
    }
    for (size_t i = 0; i < size; ++i) key.bytes[at++] = i < text.size() ? text[i] : ' ';
  };
  place(identifier, 5);
  place(icao_code, 2);
  place(section, 2);
  place(airport, 4);
  return key;
}

// 32 bytes: the legs of a whole cycle name some tens of thousands.
struct FixEntry {
  FixKey key;
  std::array<char, 2> named_icao_code{};  // as the first leg that used it gave it
  bool defined : 1 = false;               // by a primary record: the first one counts
  bool valid : 1 = false;                 // that record's position is valid: `position`
  bool runway_record : 1 = false;         // some runway record, primary or not, has this key
  Arinc424Position position;
  uint64_t first_use = 0;  // the line of the first leg that takes its position, 0 none
};

class FixTable {
 public:
  FixTable();

  // The number of the entry of `key`, made (undefined, unused) when missing.
  // Numbers stay valid while the table grows.
  uint32_t Entry(const FixKey& key);

  // The entry of `key`, or null when there is none. Most keys a file's fix
  // records hold are of no entry: a bit of a small filter, which stays in
  // the processor's cache, says so for nearly all of them without a probe
  // of the table.
  const FixEntry* Find(const FixKey& key) const;
  FixEntry* Find(const FixKey& key) {
    return const_cast<FixEntry*>(static_cast<const FixTable&>(*this).Find(key));
  }

  FixEntry& operator[](uint32_t entry) { return blocks_[entry >> kBlockBits][entry & kBlockMask]; }
  const FixEntry& operator[](uint32_t entry) const {
    return blocks_[entry >> kBlockBits][entry & kBlockMask];
  }
  // The number of entries, numbered from 0 in the order they were made.
  uint32_t Size() const { return size_; }

 private:
  static constexpr uint64_t kFree = UINT64_MAX;
  static constexpr uint64_t kEntryBits = UINT32_MAX;
  // Entries live in blocks that never move, so the table grows without a
  // moment that holds it twice.
  static constexpr uint32_t kBlockBits = 12;
  static constexpr uint32_t kBlockMask = (1u << kBlockBits) - 1;
  static uint64_t HashOf(const FixKey& key);
  size_t SlotOf(const FixKey& key, uint64_t hash) const;
  // The bit of `hash` in filter_, from bits the slot's number does not use.
  size_t FilterBitOf(uint64_t hash) const { return (hash >> 32) & (filter_.size() * 64 - 1); }
  void Grow();

  std::vector<std::unique_ptr<FixEntry[]>> blocks_;
  uint32_t size_ = 0;
  // Open addressing: the high half of the key's hash and the entry's
  // number, or kFree.
  std::vector<uint64_t> slots_;
  // A bit for the hash of each entry's key, eight bits a slot: a bit clear
  // means no entry has that key.
  std::vector<uint64_t> filter_;
};

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_ARINC424_FIX_TABLE_H_
