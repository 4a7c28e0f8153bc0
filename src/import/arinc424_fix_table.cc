#include "import/arinc424_fix_table.h"

#include <algorithm>
#include <cstring>

namespace sidstar {
namespace {

// Enough for the fixes named in a cycle of a few hundred airports.
constexpr size_t kFirstSlots = 16 * 1024;

// MurmurHash3's finalizer: every bit of `value` moves every bit of the result.
uint64_t Mixed(uint64_t value) {
  value ^= value >> 33;
  value *= 0xFF51AFD7ED558CCDull;
  value ^= value >> 33;
  value *= 0xC4CEB9FE1A85EC53ull;
  value ^= value >> 33;
  return value;
}

// The key as two words, to hash and compare it without a call.
struct KeyWords {
  uint64_t low = 0, high = 0;
  explicit KeyWords(const FixKey& key) {
    std::memcpy(&low, key.bytes.data(), 8);
    std::memcpy(&high, key.bytes.data() + 8, 5);
  }
  bool operator==(const KeyWords&) const = default;
};

}  // namespace

FixTable::FixTable() : slots_(kFirstSlots, kFree), filter_(kFirstSlots / 8) {}

// One finalizer for both words: the odd multiplier spreads the high word's
// five bytes over all eight first, so few keys share a mixed input.
uint64_t FixTable::HashOf(const FixKey& key) {
  const KeyWords words(key);
  return Mixed(words.low ^ (words.high * 0x9E3779B97F4A7C15ull));
}

// A slot holds the entry's number and the high half of its key's hash, so
// a probe looks at an entry (elsewhere in memory) only where the halves are
// equal, nearly always the entry sought.
size_t FixTable::SlotOf(const FixKey& key, uint64_t hash) const {
  const uint64_t tag = hash >> 32 << 32;
  const size_t mask = slots_.size() - 1;
  size_t slot = hash & mask;
  while (slots_[slot] != kFree) {
    if ((slots_[slot] & ~kEntryBits) == tag &&
        KeyWords((*this)[static_cast<uint32_t>(slots_[slot])].key) == KeyWords(key)) {
      break;
    }
    slot = (slot + 1) & mask;
  }
  return slot;
}

void FixTable::Grow() {
  slots_.assign(slots_.size() * 2, kFree);
  filter_.assign(filter_.size() * 2, 0);
  for (uint32_t entry = 0; entry < size_; ++entry) {
    const uint64_t hash = HashOf((*this)[entry].key);
    slots_[SlotOf((*this)[entry].key, hash)] = (hash & ~kEntryBits) | entry;
    filter_[FilterBitOf(hash) / 64] |= uint64_t{1} << (FilterBitOf(hash) % 64);
  }
}

uint32_t FixTable::Entry(const FixKey& key) {
  const uint64_t hash = HashOf(key);
  size_t slot = SlotOf(key, hash);
  if (slots_[slot] != kFree) return static_cast<uint32_t>(slots_[slot]);
  // At most half full: most keys looked up are of fix records no leg names,
  // and such a probe ends only at a free slot.
  if ((size_t{size_} + 1) * 2 > slots_.size()) {
    Grow();
    slot = SlotOf(key, hash);
  }
  const uint32_t entry = size_++;
  if ((entry & kBlockMask) == 0) blocks_.push_back(std::make_unique<FixEntry[]>(kBlockMask + 1));
  (*this)[entry].key = key;
  slots_[slot] = (hash & ~kEntryBits) | entry;
  filter_[FilterBitOf(hash) / 64] |= uint64_t{1} << (FilterBitOf(hash) % 64);
  return entry;
}

const FixEntry* FixTable::Find(const FixKey& key) const {
  const uint64_t hash = HashOf(key);
  if ((filter_[FilterBitOf(hash) / 64] >> (FilterBitOf(hash) % 64) & 1) == 0) return nullptr;
  const uint64_t slot = slots_[SlotOf(key, hash)];
  return slot == kFree ? nullptr : &(*this)[static_cast<uint32_t>(slot)];
}

}  // namespace sidstar
