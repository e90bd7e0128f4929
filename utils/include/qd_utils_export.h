/* Export macro of the utilities library: everything else stays hidden. */
#ifndef QD_UTILS_EXPORT_H
#define QD_UTILS_EXPORT_H

#if defined(_WIN32)
#if defined(QDUTILS_BUILDING)
#define QD_UTILS_EXPORT __declspec(dllexport)
#else
#define QD_UTILS_EXPORT __declspec(dllimport)
#endif
#else
#define QD_UTILS_EXPORT __attribute__((visibility("default")))
#endif

#endif
