/* Export macro of the matcher library: everything else stays hidden. */
#ifndef QD_WSM_EXPORT_H
#define QD_WSM_EXPORT_H

#if defined(_WIN32)
#if defined(QDWSM_BUILDING)
#define QD_WSM_EXPORT __declspec(dllexport)
#else
#define QD_WSM_EXPORT __declspec(dllimport)
#endif
#else
#define QD_WSM_EXPORT __attribute__((visibility("default")))
#endif

#endif
