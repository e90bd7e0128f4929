/* Export macro of the translator library: everything else stays hidden. */
#ifndef QD_KYT_EXPORT_H
#define QD_KYT_EXPORT_H

#if defined(_WIN32)
#if defined(QDKYT_BUILDING)
#define QD_KYT_EXPORT __declspec(dllexport)
#else
#define QD_KYT_EXPORT __declspec(dllimport)
#endif
#else
#define QD_KYT_EXPORT __attribute__((visibility("default")))
#endif

#endif
