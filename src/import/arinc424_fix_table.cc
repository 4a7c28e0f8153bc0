#include "import/arinc424_fix_table.h"

#include <algorithm>
#include <cstring>

namespace sidstar {
namespace {

constexpr size_t kFirstSlots = 1024;

void Place(std::string_view text, char* at, size_t size) {
  std::memset(at, ' ', size);
  std::memcpy(at, text.data(), std::min(text.size(), size));
}

uint64_t Mixed(uint64_t value) {
  value ^= value >> 33;
  value *= 0xFF51AFD7ED558CCDull;
  value ^= value >> 33;
  return value;
}

}  // namespace

FixKey MakeFixKey(std::string_view identifier, std::string_view icao_code, std::string_view section,
                  std::string_view airport) {
  FixKey key;
  Place(identifier, key.bytes.data(), 5);
  Place(icao_code, key.bytes.data() + 5, 2);
  Place(section, key.bytes.data() + 7, 2);
  Place(airport, key.bytes.data() + 9, 4);
  return key;
}

FixTable::FixTable() : slots_(kFirstSlots, kFree) {}

size_t FixTable::SlotOf(const FixKey& key) const {
  uint64_t low = 0, high = 0;
  std::memcpy(&low, key.bytes.data(), 8);
  std::memcpy(&high, key.bytes.data() + 8, 5);
  const size_t mask = slots_.size() - 1;
  size_t slot = Mixed(low ^ Mixed(high)) & mask;
  while (slots_[slot] != kFree && !((*this)[slots_[slot]].key == key)) slot = (slot + 1) & mask;
  return slot;
}

void FixTable::Grow() {
  slots_.assign(slots_.size() * 2, kFree);
  for (uint32_t entry = 0; entry < size_; ++entry) slots_[SlotOf((*this)[entry].key)] = entry;
}

uint32_t FixTable::Entry(const FixKey& key) {
  size_t slot = SlotOf(key);
  if (slots_[slot] != kFree) return slots_[slot];
  // At most half full, so a probe meets a free slot soon.
  if ((size_t{size_} + 1) * 2 > slots_.size()) {
    Grow();
    slot = SlotOf(key);
  }
  const uint32_t entry = size_++;
  if ((entry & kBlockMask) == 0) blocks_.push_back(std::make_unique<FixEntry[]>(kBlockMask + 1));
  (*this)[entry].key = key;
  slots_[slot] = entry;
  return entry;
}

const FixEntry* FixTable::Find(const FixKey& key) const {
  const uint32_t entry = slots_[SlotOf(key)];
  return entry == kFree ? nullptr : &(*this)[entry];
}

}  // namespace sidstar
