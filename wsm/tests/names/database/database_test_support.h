// Helpers of the entity-database tests: the gazetteer fixtures beside the
// tests, UTF-8/UTF-16 conversion, owning holders for entities, and a text
// rendering of an entity (ids, type, data, every name with its script,
// language, primary flag, text and transliterations) that two loads are
// compared by.
#ifndef QD_WSM_TESTS_DATABASE_TEST_SUPPORT_H
#define QD_WSM_TESTS_DATABASE_TEST_SUPPORT_H

#include "qd_nm_match_database.h"
#include "qd_nm_name.h"
#include "qd_nm_xml_list_parser.h"
#include "qd_ustring.h"
#include "qd_xwchar.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qdtest_database {

inline std::string Fixture(const std::string& name) {
  const std::string path = std::string(QD_TEST_DATA_DIR) + "/gazetteers/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline qd_ustring U16(const std::string& utf8) {
  qd_ustring units(utf8.size() + 1, static_cast<unsigned short>(0));
  qd_xutf8toutf16n(&units[0], units.size(), utf8.data(), utf8.size());
  units.resize(qd_us_char_traits::length(units.c_str()));
  return units;
}

inline qd_ustring U16(std::u16string_view text) { return qd_ustring(text.begin(), text.end()); }

inline std::string U8(const unsigned short* text) {
  std::string out;
  qd_ustrtostr(out,
               qd_ustring(text != nullptr ? text : reinterpret_cast<const unsigned short*>(u"")));
  return out;
}

// Deletes an entity with its names.
struct EntityDeleter {
  void operator()(QDNM::Entity* entity) const {
    entity->DeleteAllNames();
    delete entity;
  }
};
using OwnedEntity = std::unique_ptr<QDNM::Entity, EntityDeleter>;

// Frees a text that the database allocated as an array.
struct Text {
  explicit Text(unsigned short* text) : units(text) {}
  std::unique_ptr<unsigned short[]> units;
  std::string Utf8() const { return U8(units.get()); }
};

inline std::string Describe(const QDNM::Name& name) {
  std::ostringstream out;
  out << "  name id=" << U8(name.UniqueID()) << " script=" << name.Script()
      << " lang=" << name.Language() << " primary=" << name.IsPrimary()
      << " text=" << U8(name.Text()) << "\n";
  unsigned count = 0;
  const QDNM::NameTransliteration* const* ts = name.Transliterations(count);
  for (unsigned i = 0; i < count; ++i) {
    out << "    translit script=" << ts[i]->Script() << " scheme=" << ts[i]->Scheme() << " "
        << U8(ts[i]->Data()) << "\n";
  }
  return out.str();
}

inline std::string Describe(const QDNM::Entity& entity) {
  std::ostringstream out;
  out << "entity id=" << U8(entity.UniqueID()) << " type=" << entity.Type()
      << " data=" << U8(entity.AssociatedData()) << "\n";
  unsigned count = 0;
  const QDNM::Name* const* names = entity.Names(count);
  for (unsigned i = 0; i < count; ++i) out << Describe(*names[i]);
  return out.str();
}

// Every entity the loader yields, rendered.
inline std::vector<std::string> DrainLoader(QDNM::NameMatchDatabaseLoader& loader) {
  std::vector<std::string> out;
  QDNM::Entity* raw = nullptr;
  while (loader.Next(raw)) {
    OwnedEntity entity(raw);
    out.push_back(Describe(*entity));
  }
  return out;
}

// The message of the NameMatchingException that body throws, or "" when it
// throws none.
template <typename Exception, typename Body>
std::string MessageOf(Body body) {
  try {
    body();
  } catch (const Exception& e) {
    return e.what();
  }
  return "";
}

} // namespace qdtest_database

#endif
