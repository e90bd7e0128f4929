/* Export macro of the Unicode library: everything else stays hidden. */
#ifndef QD_UNICODE_EXPORT_H
#define QD_UNICODE_EXPORT_H

#if defined(_WIN32)
#if defined(QDUNICODE_BUILDING)
#define QD_UNICODE_EXPORT __declspec(dllexport)
#else
#define QD_UNICODE_EXPORT __declspec(dllimport)
#endif
#else
#define QD_UNICODE_EXPORT __attribute__((visibility("default")))
#endif

#endif
