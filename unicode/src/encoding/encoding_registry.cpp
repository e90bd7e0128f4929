#include "encoding/encoding_registry.h"

namespace encoding_registry {

namespace {

template <class T>
std::vector<T*>& make_list() {
    static std::vector<T*> list = [] {
        std::vector<T*> v;
        v.reserve(10);
        return v;
    }();
    return list;
}

} // namespace

std::vector<TextEncoding*>& AllEncodings() { return make_list<TextEncoding>(); }
std::vector<CharEncoding*>& AllCharEncodings() { return make_list<CharEncoding>(); }
std::vector<Char16Encoding*>& AllChar16Encodings() { return make_list<Char16Encoding>(); }
std::vector<Char32Encoding*>& AllChar32Encodings() { return make_list<Char32Encoding>(); }

TextEncoding** BaseEncodings() {
    static TextEncoding* slots[kBaseEncodingSlots] = {};
    return slots;
}

} // namespace encoding_registry
