// The ISO-8859-1 decoder; reached only through the charset loader.
#ifndef QD_LEGACY_TRANSCODER_LATIN1_H
#define QD_LEGACY_TRANSCODER_LATIN1_H

extern "C" int ISO88591ToUTF16(const void* table, const unsigned char* input, int length,
                               unsigned short* output, int* consumed);

#endif
