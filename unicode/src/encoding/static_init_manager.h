// The start-up of the library: one object, built when the library is
// loaded, creates the variations and the encodings in one fixed order.
// The order matters: of two encodings that share a name, a lookup finds the
// one registered first, so UTF-16 and UTF-32 come before their byte forms
// and the UTF-8 form of UTF-16 before that of UTF-32; the auto-detecting
// encodings create their candidates among the first; the catalogue's
// encodings follow in the catalogue's order. This is the one list that
// fixes the order of the registry. No table is loaded.
#ifndef QD_UNICODE_ENCODING_STATIC_INIT_MANAGER_H
#define QD_UNICODE_ENCODING_STATIC_INIT_MANAGER_H

class StaticInitManager {
 public:
  StaticInitManager();

  // The variations, UTF-16, UTF-32 and their byte forms, in start-up order.
  // CharEncoding::IncludeAllEncodings calls it too, which also keeps the
  // start-up object in every program linked with the static library (a
  // static library contributes only the objects that something refers to).
  static void IncludeUnicodeEncodings();
  // The catalogue's entries, in the catalogue's order.
  static void IncludeCatalogue();
};

#endif
