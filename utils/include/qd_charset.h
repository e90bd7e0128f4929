/* Legacy charsets: names, the loaders that pick a conversion function and
 * read its mapping tables, and the conversion functions themselves.
 *
 * A plain C interface: decoders turn legacy bytes into UTF-16 units,
 * encoders turn UTF-16 units into legacy bytes, and byte-to-byte converters
 * go directly between the Japanese encodings. None of them checks the size
 * of its output; each function states the room it needs. Unmappable
 * characters and invalid bytes are dropped (EUC-KR escapes what it cannot
 * express), and the consumed count tells where a cut-short input stopped.
 *
 * Every count is an int. An encoder whose input could need more than
 * INT_MAX output bytes (by the room it states per unit: more than
 * 429,496,728 units to ISO-2022-JP, 715,827,882 to EUC-KR, 1,073,741,823 to
 * the other two-byte forms) refuses it before reading it: it writes nothing
 * and returns 0. A byte-to-byte converter instead converts the longest
 * prefix whose output fits and says through the consumed count where it
 * stopped, so that the caller goes on from there.
 */
#ifndef QD_CHARSET_H
#define QD_CHARSET_H

#include "qd_utils_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- charset ids and names ------------------------------------------ */

enum {
  QD_CHARSET_UNKNOWN = 0,
  QD_CHARSET_UTF16 = 1,
  QD_CHARSET_ISO_8859_1 = 2,
  QD_CHARSET_SHIFT_JIS = 3,
  QD_CHARSET_EUC_JP = 4,
  QD_CHARSET_ISO_2022_JP = 5,
  QD_CHARSET_EUC_CN = 6,
  QD_CHARSET_BIG5 = 7,
  QD_CHARSET_EUC_KR = 8,
  QD_CHARSET_GB18030 = 9,
  QD_CHARSET_COUNT = 10
};

/* The id 0-9 of a charset name (ASCII case-insensitive, exact otherwise);
 * 0 for an unknown, null or over-long (more than 32 characters) name. */
QD_UTILS_EXPORT int QD_getCharsetID(const char* name);
/* The official name of an id, null past 9. */
QD_UTILS_EXPORT const char* QD_getCharsetOfficialName(int id);

/* ---- function types -------------------------------------------------- */

/* Bytes to UTF-16; returns the units written. `consumed`, when not null,
 * receives the number of input bytes fully processed. */
typedef int (*QD_CharToUTF16Transcoder)(const void* table, const unsigned char* input, int length,
                                        unsigned short* output, int* consumed);
/* UTF-16 to bytes; returns the bytes written. */
typedef int (*QD_UTF16ToCharTranscoder)(const void* table, const unsigned short* input, int count,
                                        unsigned char* output);
/* Bytes to bytes; the table is ignored. */
typedef int (*QD_CharToCharTranscoder)(const void* table, const unsigned char* input, int length,
                                       unsigned char* output, int* consumed);

/* ---- load codes ------------------------------------------------------ */

enum {
  QD_CHARSET_LOAD_OK = 0,
  QD_CHARSET_LOAD_NO_MEMORY = 1,
  QD_CHARSET_LOAD_CANNOT_OPEN = 2,
  QD_CHARSET_LOAD_BAD_FILE = 3
};

/* ---- loaders --------------------------------------------------------- */
/* Table files are read from `directory` (the current directory when it is
 * null). On failure the load code is returned and no output is written. A
 * null function means that no conversion exists. */

QD_UTILS_EXPORT int QD_LoadCharToUTF16Transcoder(const char* name, const char* directory,
                                                 QD_CharToUTF16Transcoder* decoder, void** table);
QD_UTILS_EXPORT void QD_UnLoadCharToUTF16Transcoder(QD_CharToUTF16Transcoder decoder, void* table);

QD_UTILS_EXPORT int QD_LoadUTF16ToCharTranscoder(const char* name, const char* directory,
                                                 QD_UTF16ToCharTranscoder* encoder, void** table);
QD_UTILS_EXPORT void QD_UnLoadUTF16ToCharTranscoder(QD_UTF16ToCharTranscoder encoder, void* table);

/* Between the Japanese encodings, or the copy for equal charsets; always 0.
 * `unused` is ignored (these converters need no table). */
QD_UTILS_EXPORT int QD_LoadCharToCharTranscoder(const char* from, const char* to,
                                                const char* unused,
                                                QD_CharToCharTranscoder* converter);
QD_UTILS_EXPORT void QD_UnLoadCharToCharTranscoder(QD_CharToCharTranscoder converter, void* table);

/* Copies the bytes (the areas may overlap). */
QD_UTILS_EXPORT int QD_same_charset(const void* table, const unsigned char* input, int length,
                                    unsigned char* output, int* consumed);

/* ---- table files, one by one ---------------------------------------- */

/* The EUC-KR encoder's block: three tables, each its own heap block.
 * QD_LoadUTF16_KSX1001 also fills `codes` with the encoder's own map of the
 * code of every unit, built once from the three tables (256 KB, its own
 * heap block, freed by QD_UnLoadUTF16_KSX1001). A record filled by the
 * caller leaves it null, and the encoder then reads the three tables. The
 * map is taken from the tables when they are loaded: a caller that changes
 * a loaded record's tables frees `codes` (with free) and sets it to null. */
typedef struct QD_KSX1001EncoderTables {
  unsigned char* hangul;        /* U+AC00-U+D79D */
  unsigned char* unified;       /* U+4E00-U+9F9C */
  unsigned char* compatibility; /* U+F900-U+FA0B */
  void* codes;                  /* null, or the map built by the loader */
} QD_KSX1001EncoderTables;

QD_UTILS_EXPORT int QD_LoadJISX0208_UTF16(const char* directory, unsigned short** table);
QD_UTILS_EXPORT int QD_LoadGB2312_UTF16(const char* directory, unsigned short** table);
QD_UTILS_EXPORT int QD_LoadKSX1001_UTF16(const char* directory, unsigned short** table);
QD_UTILS_EXPORT int QD_LoadBIG5_UTF16(const char* directory, unsigned short** table);
QD_UTILS_EXPORT int QD_LoadGB18030_UTF16(const char* directory, unsigned short** table);
QD_UTILS_EXPORT void QD_UnLoadJISX0208_UTF16(unsigned short* table);
QD_UTILS_EXPORT void QD_UnLoadGB2312_UTF16(unsigned short* table);
QD_UTILS_EXPORT void QD_UnLoadKSX1001_UTF16(unsigned short* table);
QD_UTILS_EXPORT void QD_UnLoadBIG5_UTF16(unsigned short* table);
QD_UTILS_EXPORT void QD_UnLoadGB18030_UTF16(unsigned short* table);

QD_UTILS_EXPORT int QD_LoadUTF16_JISX0208(const char* directory, unsigned char** table);
QD_UTILS_EXPORT int QD_LoadUTF16_GB2312(const char* directory, unsigned char** table);
QD_UTILS_EXPORT int QD_LoadUTF16_BIG5(const char* directory, unsigned char** table);
QD_UTILS_EXPORT int QD_LoadUTF16_KSX1001(const char* directory, QD_KSX1001EncoderTables** table);
QD_UTILS_EXPORT void QD_UnLoadUTF16_JISX0208(unsigned char* table);
QD_UTILS_EXPORT void QD_UnLoadUTF16_GB2312(unsigned char* table);
QD_UTILS_EXPORT void QD_UnLoadUTF16_BIG5(unsigned char* table);
QD_UTILS_EXPORT void QD_UnLoadUTF16_KSX1001(QD_KSX1001EncoderTables* table);

/* ---- Japanese --------------------------------------------------------- */
/* Decoders need one output unit per input byte. */
QD_UTILS_EXPORT int QD_ShiftJISToUTF16(const void* table, const unsigned char* input, int length,
                                       unsigned short* output, int* consumed);
QD_UTILS_EXPORT int QD_EUCJPToUTF16(const void* table, const unsigned char* input, int length,
                                    unsigned short* output, int* consumed);
QD_UTILS_EXPORT int QD_ISO2022JPToUTF16(const void* table, const unsigned char* input, int length,
                                        unsigned short* output, int* consumed);
/* Shift_JIS and EUC-JP need 2 bytes per unit, ISO-2022-JP 5 per unit plus 3. */
QD_UTILS_EXPORT int QD_UTF16ToShiftJIS(const void* table, const unsigned short* input, int count,
                                       unsigned char* output);
QD_UTILS_EXPORT int QD_UTF16ToEUCJP(const void* table, const unsigned short* input, int count,
                                    unsigned char* output);
QD_UTILS_EXPORT int QD_UTF16ToISO2022JP(const void* table, const unsigned short* input, int count,
                                        unsigned char* output);
/* The JIS X 0208 row and cell of a Shift_JIS pair (IBM extension codes
 * 0xFA-0xFC included); both outputs are written for every input. */
QD_UTILS_EXPORT void QD_ShiftJISToJIS(unsigned char lead, unsigned char trail, unsigned char* row,
                                      unsigned char* cell);
/* Output room per input byte: to EUC-JP 2, to ISO-2022-JP 4 (plus 3),
 * to Shift_JIS 1. */
QD_UTILS_EXPORT int QD_ShiftJISToEUCJP(const void* table, const unsigned char* input, int length,
                                       unsigned char* output, int* consumed);
QD_UTILS_EXPORT int QD_ShiftJISToISO2022JP(const void* table, const unsigned char* input,
                                           int length, unsigned char* output, int* consumed);
QD_UTILS_EXPORT int QD_EUCJPToShiftJIS(const void* table, const unsigned char* input, int length,
                                       unsigned char* output, int* consumed);
QD_UTILS_EXPORT int QD_EUCJPToISO2022JP(const void* table, const unsigned char* input, int length,
                                        unsigned char* output, int* consumed);
QD_UTILS_EXPORT int QD_ISO2022JPToShiftJIS(const void* table, const unsigned char* input,
                                           int length, unsigned char* output, int* consumed);
QD_UTILS_EXPORT int QD_ISO2022JPToEUCJP(const void* table, const unsigned char* input, int length,
                                        unsigned char* output, int* consumed);

/* ---- Chinese, Korean and Latin-1 -------------------------------------- */
/* Decoders need one output unit per input byte. GB18030 decodes its
 * two-byte part only. */
QD_UTILS_EXPORT int QD_EUCCNToUTF16(const void* table, const unsigned char* input, int length,
                                    unsigned short* output, int* consumed);
QD_UTILS_EXPORT int QD_GB18030ToUTF16(const void* table, const unsigned char* input, int length,
                                      unsigned short* output, int* consumed);
QD_UTILS_EXPORT int QD_BIG5ToUTF16(const void* table, const unsigned char* input, int length,
                                   unsigned short* output, int* consumed);
QD_UTILS_EXPORT int QD_EUCKRToUTF16(const void* table, const unsigned char* input, int length,
                                    unsigned short* output, int* consumed);
/* EUC-CN and Big5 need 2 bytes per unit, EUC-KR 3, ISO-8859-1 1. EUC-KR
 * writes a unit that KS X 1001 lacks as 0xFF, high byte, low byte. */
QD_UTILS_EXPORT int QD_UTF16ToEUCCN(const void* table, const unsigned short* input, int count,
                                    unsigned char* output);
QD_UTILS_EXPORT int QD_UTF16ToBIG5(const void* table, const unsigned short* input, int count,
                                   unsigned char* output);
QD_UTILS_EXPORT int QD_UTF16ToEUCKR(const void* table, const unsigned short* input, int count,
                                    unsigned char* output);
QD_UTILS_EXPORT int QD_UTF16ToISO88591(const void* table, const unsigned short* input, int count,
                                       unsigned char* output);

#ifdef __cplusplus
}
#endif

#endif
