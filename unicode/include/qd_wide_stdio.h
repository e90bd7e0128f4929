/* Wide-character input and output on the C library's FILE streams, in the
 * manner of the C library's wide stdio: units go to and come from the
 * stream as raw 16-bit or 32-bit values in the machine's byte order, with
 * no mark and no conversion. The pushed-back unit and the orientation of
 * each stream live in a process-wide table of records keyed by the
 * stream's address; qd_fclose removes a stream's record. -1 is the end of
 * file value. The formatted forms run the library's printf and scanf
 * engines over the stream, standard output or input, or a string. */
#ifndef QD_UNICODE_WIDE_STDIO_H
#define QD_UNICODE_WIDE_STDIO_H

#include <cstdarg>
#include <cstdio>

#include "qd_unicode_export.h"

// The state of one stream: one unit of push-back and the orientation
// (0 undecided, 1 wide, 2 byte).
class QD_UNICODE_EXPORT WideFileInfo {
 public:
  explicit WideFileInfo(FILE* stream) : stream_(stream) {}

  FILE* stream() const { return stream_; }
  bool pushBackPending() const { return pushBackPending_; }
  unsigned int pushBackUnit() const { return pushBackUnit_; }
  int orientation() const { return orientation_; }
  void SetPushBack(unsigned int unit) {
    pushBackPending_ = true;
    pushBackUnit_ = unit;
  }
  void ClearPushBack() { pushBackPending_ = false; }
  void SetOrientation(int orientation) { orientation_ = orientation; }

  // The table's operations, each under the table's lock.
  static FILE* OpenFile(const char* name, const char* mode);
  static int CloseFile(FILE* stream);
  // A copy of the stream's record, made when there is none.
  static WideFileInfo GetInfo(FILE* stream);
  static void SetInfo(const WideFileInfo& info);

 private:
  FILE* stream_;
  bool pushBackPending_ = false;
  unsigned int pushBackUnit_ = 0;
  int orientation_ = 0;
};

extern "C" {

QD_UNICODE_EXPORT FILE* qd_fopen(const char* name, const char* mode);
QD_UNICODE_EXPORT int qd_fclose(FILE* stream);

/* Write one unit; the unit written (cut to the width) or -1. */
QD_UNICODE_EXPORT long qd_fputwc_16(long c, FILE* stream);
QD_UNICODE_EXPORT long qd_fputwc_32(long c, FILE* stream);
QD_UNICODE_EXPORT long qd_putwc_16(long c, FILE* stream);
QD_UNICODE_EXPORT long qd_putwc_32(long c, FILE* stream);
QD_UNICODE_EXPORT long qd_putwchar_16(long c);
QD_UNICODE_EXPORT long qd_putwchar_32(long c);
/* Write the units before the zero; their number, or -1. */
QD_UNICODE_EXPORT int qd_fputws_16(const unsigned short* s, FILE* stream);
QD_UNICODE_EXPORT int qd_fputws_32(const unsigned int* s, FILE* stream);

/* The pushed-back unit, else one unit read; -1 at the end or on error. */
QD_UNICODE_EXPORT long qd_fgetwc_16(FILE* stream);
QD_UNICODE_EXPORT long qd_fgetwc_32(FILE* stream);
QD_UNICODE_EXPORT long qd_getwc_16(FILE* stream);
QD_UNICODE_EXPORT long qd_getwc_32(FILE* stream);
QD_UNICODE_EXPORT long qd_getwchar_16(void);
QD_UNICODE_EXPORT long qd_getwchar_32(void);
/* A line with its line feed, cut to n - 1 units and terminated; buffer, or
 * null when nothing was read or the stream failed. */
QD_UNICODE_EXPORT unsigned short* qd_fgetws_16(unsigned short* buffer, int n, FILE* stream);
QD_UNICODE_EXPORT unsigned int* qd_fgetws_32(unsigned int* buffer, int n, FILE* stream);
/* One unit of push-back: c, or -1 when c is -1 or a unit is pending. */
QD_UNICODE_EXPORT long qd_ungetwc_16(long c, FILE* stream);
QD_UNICODE_EXPORT long qd_ungetwc_32(long c, FILE* stream);
/* Query (mode 0) or set the orientation: 1 wide, -1 byte, 0 undecided. */
QD_UNICODE_EXPORT int qd_fwide_16(FILE* stream, int mode);

QD_UNICODE_EXPORT int qd_wprintf_16(const unsigned short* format, ...);
QD_UNICODE_EXPORT int qd_wprintf_32(const unsigned int* format, ...);
QD_UNICODE_EXPORT int qd_vwprintf_16(const unsigned short* format, va_list args);
QD_UNICODE_EXPORT int qd_vwprintf_32(const unsigned int* format, va_list args);
QD_UNICODE_EXPORT int qd_fwprintf_16(FILE* stream, const unsigned short* format, ...);
QD_UNICODE_EXPORT int qd_fwprintf_32(FILE* stream, const unsigned int* format, ...);
QD_UNICODE_EXPORT int qd_vfwprintf_16(FILE* stream, const unsigned short* format, va_list args);
QD_UNICODE_EXPORT int qd_vfwprintf_32(FILE* stream, const unsigned int* format, va_list args);

QD_UNICODE_EXPORT int qd_wscanf_16(const unsigned short* format, ...);
QD_UNICODE_EXPORT int qd_wscanf_32(const unsigned int* format, ...);
QD_UNICODE_EXPORT int qd_fwscanf_16(FILE* stream, const unsigned short* format, ...);
QD_UNICODE_EXPORT int qd_fwscanf_32(FILE* stream, const unsigned int* format, ...);
QD_UNICODE_EXPORT int qd_swscanf_16(const unsigned short* text, const unsigned short* format, ...);
QD_UNICODE_EXPORT int qd_swscanf_32(const unsigned int* text, const unsigned int* format, ...);

/* The 16-bit forms under names without suffix. */
QD_UNICODE_EXPORT int qd_wprintf(const unsigned short* format, ...);
QD_UNICODE_EXPORT int qd_fwprintf(FILE* stream, const unsigned short* format, ...);
QD_UNICODE_EXPORT int qd_swprintf(unsigned short* buffer, unsigned long size,
                                  const unsigned short* format, ...);
QD_UNICODE_EXPORT int qd_wscanf(const unsigned short* format, ...);
QD_UNICODE_EXPORT int qd_fwscanf(FILE* stream, const unsigned short* format, ...);
QD_UNICODE_EXPORT int qd_swscanf(const unsigned short* text, const unsigned short* format, ...);
}

#endif
