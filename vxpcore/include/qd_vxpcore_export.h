/* Export macro of the platform core library: everything else stays hidden. */
#ifndef QD_VXPCORE_EXPORT_H
#define QD_VXPCORE_EXPORT_H

#if defined(_WIN32)
#if defined(QDVXPCORE_BUILDING)
#define QD_VXPCORE_EXPORT __declspec(dllexport)
#else
#define QD_VXPCORE_EXPORT __declspec(dllimport)
#endif
#else
#define QD_VXPCORE_EXPORT __attribute__((visibility("default")))
#endif

#endif
