// The entity database's XML loader on arbitrary documents: a document is
// either refused with a NameMatchingException or loaded into a database,
// whose cache and dump are then written. The cache of a loaded database is
// loaded again and, when the reader takes it, holds every entity.
//
// Input: one byte; its low bit sends the rest as UTF-16 units (little
// endian) to the 16-bit creator, otherwise as bytes to the 8-bit one.
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "qd_nm_environment.h"
#include "qd_nm_exceptions.h"
#include "qd_nm_match_database.h"
#include "qd_ustring.h"

namespace {

// Loads the document into a new database, or gives null when it is refused.
std::unique_ptr<QDNM::NameMatchDatabase> Load(QDNM::NameMatchDatabaseLoader* (*create)()) {
  std::unique_ptr<QDNM::NameMatchDatabase> db(QDNM::NameMatchDatabase::Create());
  try {
    std::unique_ptr<QDNM::NameMatchDatabaseLoader> loader(create());
    db->Load(*loader);
  } catch (const QDNM::NameMatchingException&) {
    return nullptr;
  }
  return db;
}

const std::vector<uint8_t>* g_bytes = nullptr;
const qd_ustring* g_units = nullptr;

QDNM::NameMatchDatabaseLoader* FromBytes() {
  return QDNM::CreateUTF8XMLNameMatchDatabaseLoader(reinterpret_cast<const char*>(g_bytes->data()),
                                                    static_cast<unsigned>(g_bytes->size()));
}

QDNM::NameMatchDatabaseLoader* FromUnits() {
  return QDNM::CreateUTF8XMLNameMatchDatabaseLoader(g_units->data(),
                                                    static_cast<unsigned>(g_units->size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The matchers are not reached, but the parsers may look for their data.
  static QDNM::Environment* environment = QDNM::Environment::Get(false, "/nonexistent");
  (void)environment;
  qdfuzz::FuzzInput in(data, size);
  const bool wide = in.Byte() & 1;
  const std::vector<uint8_t> bytes = in.RestBytes();
  qd_ustring units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<unsigned short>(bytes[i] | (bytes[i + 1] << 8));
  }
  g_bytes = &bytes;
  g_units = &units;
  std::unique_ptr<QDNM::NameMatchDatabase> db = Load(wide ? FromUnits : FromBytes);
  if (!db) return 0;

  std::unique_ptr<unsigned short[]> dump(db->DumpDatabase());
  std::unique_ptr<unsigned short[]> cache(db->CacheXML());
  QD_FUZZ_CHECK(dump && cache);
  const qd_ustring first(cache.get());
  g_units = &first;
  std::unique_ptr<QDNM::NameMatchDatabase> again = Load(FromUnits);
  if (!again) return 0; // a name parsed into text the reader refuses
  QD_FUZZ_CHECK(again->GetNumEntities() == db->GetNumEntities());
  return 0;
}
