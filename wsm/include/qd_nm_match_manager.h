// The pairwise front end of name matching: a MatchManager takes two parsed
// names of any supported script and language and returns one score in
// 0..1. It decides which name is the reference, keeps one matcher per
// reference domain (script, language), created on first use, and returns
// the mean of the two directional scores. The per-domain criteria set
// through a manager live in its cached matcher, so they hold for that
// manager only.
//
// Matchers need an open matcher environment (qd_nm_environment.h) when they
// are created; without one the manager throws
// EnvironmentInitializationException. A domain no matcher serves throws
// MatcherFactoryException. Several threads may share one manager.
//
// The domains served. "Arabic-script languages" are Arabic, Pushto,
// Persian, Urdu, Dari and Western Farsi (ISO 639 ar, ps, fa, ur, prs, pes);
// "unknown" is language 0; Zyyy is the script "common" (998).
//
// Parsers (qd_nm_parser_manager.h), by the domain the caller gives; the
// parsed name's own domain follows, and a name whose domain differs is
// parsed again by the parser of that domain:
//
//   language                 script                  parser         the name's domain
//   unknown                  Arab                    Arabic script  as Arabic below
//   unknown                  Latn                    Latin          Latn, unknown
//   unknown                  Hang                    Korean         as Korean below
//   unknown                  Hrkt                    Japanese       Zyyy, Japanese
//   unknown                  Hani, Hans, Hant        Chinese        as Chinese below
//   Arabic-script languages  Arab, Zyyy              Arabic script  Arab; Latn without an Arabic letter
//   Arabic-script languages  Latn                    Latin          Latn
//   Chinese                  Hani, Hans, Hant, Zyyy  Chinese        Hani; Zyyy without a Han character
//   Chinese                  Latn                    Latin          Latn
//   English                  Latn, Zyyy              Latin          Latn
//   Korean                   any                     Korean         Hang; Latn without Hangul or a read Hanja
//   Japanese                 any                     Japanese       Zyyy
//
// Matchers, by the domain of the pair's reference name:
//
//   language                 script                  matcher
//   unknown                  Arab                    Arabic script (as Arabic)
//   unknown                  Latn                    Latin and Afghani-Latin
//   unknown                  Hang                    Korean
//   unknown                  Hani, Hans, Hant        Chinese
//   Arabic-script languages  Arab, Zyyy              Arabic script
//   Arabic-script languages  Latn                    Latin and Afghani-Latin
//   Chinese                  Hani, Hans, Hant, Zyyy  Chinese
//   Chinese                  Latn                    Afghani-Latin
//   English                  Latn, Zyyy              Latin and Afghani-Latin
//   Korean                   Hang                    Korean
//   Korean                   Latn                    Latin
//
// "Latin and Afghani-Latin" is the mean of the two Latin matchers' scores.
// No matcher serves Japanese names: they are parsed, and a pair whose
// reference is Japanese throws MatcherFactoryException. The Chinese matcher
// reads the Han similarity tables and the Chinese analyzer's lexicon and
// readings below the environment's root (vxpnc/data/wsm/ref/Hani_zh_LE.bin
// and Hani_zh_lexemic_LE.bin, vxp/wux/dicts/zh_lex_LE.bin and
// zh_reading_LE.bin), which the suite does not ship; the other matchers
// read no file.
#ifndef QD_NM_MATCH_MANAGER_H
#define QD_NM_MATCH_MANAGER_H

#include "qd_iso15924.h"
#include "qd_language_names.h"
#include "qd_nm_match_criteria.h"
#include "qd_nm_name.h"
#include "qd_wsm_export.h"

namespace QDNM {

class QD_WSM_EXPORT MatchManager {
 public:
  // A new manager with an empty matcher cache; the caller deletes it.
  static MatchManager* Create();
  // Frees the process-wide data of the Chinese matcher. Managers and their
  // cached matchers stay; a cached Chinese matcher scores 0 until a new
  // Chinese matcher starts the data again.
  static void Shutdown();

  virtual ~MatchManager() = default;

  // The mean of the two directional scores of the pair, scored by the
  // matcher of the reference's domain.
  virtual double Match(const Name& first, const Name& second) = 0;
  // The similarity (0..1) of two Han tokens by their readings, through the
  // matcher of (Hani, Chinese).
  virtual double matchToken(const unsigned short* text1, unsigned length1,
                            const unsigned short* text2, unsigned length2) = 0;
  virtual void GetMatchCriteria(MatchCriteria& out, QD_ISO15924_Code_enum script,
                                QD_LanguageID_enum language) = 0;
  virtual void GetDefaultMatchCriteria(MatchCriteria& out, unsigned entityType,
                                       QD_ISO15924_Code_enum script,
                                       QD_LanguageID_enum language) = 0;
  // Must not overlap matches of the same domain on this manager.
  virtual void SetMatchCriteria(const MatchCriteria& in, QD_ISO15924_Code_enum script,
                                QD_LanguageID_enum language) = 0;
};

} // namespace QDNM

#endif
