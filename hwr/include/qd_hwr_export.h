/* Export macro of the Korean analyzer library: everything else stays hidden. */
#ifndef QD_HWR_EXPORT_H
#define QD_HWR_EXPORT_H

#if defined(_WIN32)
#if defined(QDHWRG718_BUILDING)
#define QD_HWR_EXPORT __declspec(dllexport)
#else
#define QD_HWR_EXPORT __declspec(dllimport)
#endif
#else
#define QD_HWR_EXPORT __attribute__((visibility("default")))
#endif

#endif
