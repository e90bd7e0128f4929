// The native methods of com.quendalsoft.hqi.addresses.jpostal.AddressOperator:
// libpostal's set-up and tear-down, parsing an address into labelled
// components and expanding it into normalised variants.
//
// Failures are reported by results (-1, null, empty arrays), except null
// arguments, which raise NullPointerException before anything of libpostal
// runs. Everything read from Java is copied out before libpostal is called,
// so no Java storage is pinned across a libpostal call.
#include <jni.h>
#include <libpostal/libpostal.h>

#include <optional>
#include <string>
#include <vector>

#include "expander_flags.h"
#include "jni_support.h"

using namespace qd::jpo::internal;

namespace {

// Written with slashes, the form in which FindClass takes a class name.
constexpr const char* kParsedComponentClass =
    "com/quendalsoft/hqi/addresses/jpostal/ParsedComponent";

// Owns a parse response until the end of the call.
class ParseResponse {
 public:
  // Takes over the response, which may be null. The destructor then frees it on every way out of
  // libpostalParse, including the early returns taken while the Java array is being filled.
  explicit ParseResponse(libpostal_address_parser_response_t* r) : r_(r) {}
  ~ParseResponse() {
    if (r_ != nullptr) libpostal_address_parser_response_destroy(r_);
  }
  // A copy would destroy the same response twice.
  ParseResponse(const ParseResponse&) = delete;
  ParseResponse& operator=(const ParseResponse&) = delete;
  libpostal_address_parser_response_t* get() const { return r_; }

 private:
  libpostal_address_parser_response_t* r_;
};

// Owns the expansions until the end of the call.
class Expansions {
 public:
  // A null array counts as zero texts whatever the count says, so a loop bounded by count() never
  // reaches at() without an array.
  Expansions(char** texts, size_t count) : texts_(texts), count_(texts ? count : 0) {}
  ~Expansions() {
    if (texts_ != nullptr) libpostal_expansion_array_destroy(texts_, count_);
  }
  Expansions(const Expansions&) = delete;
  Expansions& operator=(const Expansions&) = delete;
  size_t count() const { return count_; }
  // There is no range check here, and the text belongs to the array: it is valid until this object
  // goes out of scope.
  const char* at(size_t i) const { return texts_[i]; }

 private:
  char** texts_;
  size_t count_;
};

// What an ExpanderOptions object says, copied out of Java.
struct ExpanderSettings {
  // No value and an empty list mean different things: a null Java array keeps libpostal's default
  // languages, while an empty one replaces them with none.
  std::optional<std::vector<std::string>> languages;
  jshort address_components = 0;
  // Runs parallel to kExpanderFlags, index by index. If that table changes its length, the size
  // here and the bounds of both loops over it must change too.
  bool flags[18] = {};
};

// False when a field is missing (nothing pending) or an exception is pending
// (a null element of the language list, or no memory).
bool read_expander_settings(JNIEnv* env, jobject options, ExpanderSettings* out) {
  LocalRef type(env, env->GetObjectClass(options));
  auto cls = static_cast<jclass>(type.get());
  jfieldID languages_field = find_field(env, cls, "languages", "[Ljava/lang/String;");
  if (languages_field == nullptr) return false;
  LocalRef list(env, env->GetObjectField(options, languages_field));
  if (list.get() != nullptr) {
    auto array = static_cast<jobjectArray>(list.get());
    jsize n = env->GetArrayLength(array);
    // Done before the loop so that an array of length zero still counts as given.
    out->languages.emplace();
    for (jsize i = 0; i < n; ++i) {
      // Scoped to the loop body, so a long language list holds one element reference at a time.
      LocalRef element(env, env->GetObjectArrayElement(array, i));
      if (element.get() == nullptr) {
        // The message names the position counted from zero: a null second element gives
        // "ExpanderOptions.languages[1] is null".
        std::string message = "ExpanderOptions.languages[" + std::to_string(i) + "] is null";
        throw_null_pointer(env, message.c_str());
        return false;
      }
      std::optional<std::string> text;
      if (!copy_text(env, static_cast<jstring>(element.get()), &text)) return false;
      out->languages->push_back(*text);
    }
  }
  jfieldID components_field = find_field(env, cls, "addressComponents", "S");
  if (components_field == nullptr) return false;
  out->address_components = env->GetShortField(options, components_field);
  for (size_t i = 0; i < 18; ++i) {
    jfieldID field = find_field(env, cls, kExpanderFlags[i].java_name, "Z");
    if (field == nullptr) return false;
    out->flags[i] = env->GetBooleanField(options, field) != JNI_FALSE;
  }
  return true;
}

// Reads the optional text field; false when the class lacks it or copying
// failed.
bool read_text_field(JNIEnv* env, jobject object, jclass cls, const char* name,
                     std::optional<std::string>* out) {
  // The lookup uses the String signature, so a field of the same name but another type is not
  // found.
  jfieldID field = find_field(env, cls, name, "Ljava/lang/String;");
  if (field == nullptr) return false;
  LocalRef value(env, env->GetObjectField(object, field));
  return copy_text(env, static_cast<jstring>(value.get()), out);
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_com_quendalsoft_hqi_addresses_jpostal_AddressOperator_setupDataDir(
    JNIEnv* env, jobject, jstring data_directory) {
  if (data_directory == nullptr) {
    throw_null_pointer(env, "dataDirectory is null");
    return -1;
  }
  // libpostal builds its file paths from the directory during each call
  // and keeps no pointer to it, so the characters are released afterwards.
  Utf8Chars dir(env, data_directory);
  if (dir.get() == nullptr) return -1;
  // The cast is needed because the set-up functions take a non-const char*.
  char* text = const_cast<char*>(dir.get());
  // The general data come first, then the parser's, then the language classifier's. The first step
  // that fails ends the call with -1, and the later ones are not run.
  if (!libpostal_setup_datadir(text)) return -1;
  if (!libpostal_setup_parser_datadir(text)) return -1;
  if (!libpostal_setup_language_classifier_datadir(text)) return -1;
  return 0;
}

JNIEXPORT void JNICALL
Java_com_quendalsoft_hqi_addresses_jpostal_AddressOperator_teardown(JNIEnv*, jobject) {
  // Releases what the three set-ups in setupDataDir loaded. Parsing or expanding again needs
  // another set-up first.
  libpostal_teardown_parser();
  libpostal_teardown();
  libpostal_teardown_language_classifier();
}

JNIEXPORT jobjectArray JNICALL
Java_com_quendalsoft_hqi_addresses_jpostal_AddressOperator_libpostalParse(JNIEnv* env, jobject,
                                                                          jbyteArray address,
                                                                          jobject options) {
  if (address == nullptr) {
    throw_null_pointer(env, "address is null");
    return nullptr;
  }
  if (options == nullptr) {
    throw_null_pointer(env, "ParserOptions is null");
    return nullptr;
  }
  // A Java byte array carries no terminator, whereas libpostal reads a C string, so the address is
  // copied with a zero added.
  std::vector<char> text = zero_terminated_copy(env, address);
  // Declared outside the block below because parser_options points into these strings until the
  // parse has run. The class reference, which is no longer needed by then, is dropped at the end
  // of the block.
  std::optional<std::string> language, country;
  {
    LocalRef type(env, env->GetObjectClass(options));
    auto cls = static_cast<jclass>(type.get());
    if (!read_text_field(env, options, cls, "language", &language)) return nullptr;
    if (!read_text_field(env, options, cls, "country", &country)) return nullptr;
  }

  libpostal_address_parser_options_t parser_options =
      libpostal_get_address_parser_default_options();
  // An absent language or country leaves libpostal's default in place.
  if (language) parser_options.language = language->data();
  if (country) parser_options.country = country->data();
  ParseResponse response(libpostal_parse_address(text.data(), parser_options));

  LocalRef component_type(env, env->FindClass(kParsedComponentClass));
  if (component_type.get() == nullptr) return nullptr;
  auto component_class = static_cast<jclass>(component_type.get());
  // The constructor takes the component's text as a byte array and then the label as a String, so
  // the arguments of NewObject must keep that order: value, then label.
  jmethodID constructor = env->GetMethodID(component_class, "<init>", "([BLjava/lang/String;)V");
  if (constructor == nullptr) return nullptr;

  // Without a response the count is 0, and Java gets an empty array rather than null.
  size_t count = response.get() ? response.get()->num_components : 0;
  // A count that does not fit a jsize would turn wrong in the cast below, so it is treated as no
  // components.
  if (count > static_cast<size_t>(INT32_MAX)) count = 0;
  jobjectArray result = env->NewObjectArray(static_cast<jsize>(count), component_class, nullptr);
  if (result == nullptr) return nullptr;
  for (size_t i = 0; i < count; ++i) {
    const char* label_text = response.get()->labels[i];
    // NewStringUTF gets an empty text in place of a missing label, so the component is still
    // delivered. The three references made in each round are deleted at its end, however many
    // components there are.
    LocalRef label(env, env->NewStringUTF(label_text ? label_text : ""));
    if (label.get() == nullptr) return nullptr;
    LocalRef value(env, zero_terminated_bytes(env, response.get()->components[i]));
    if (value.get() == nullptr) return nullptr;
    LocalRef component(env, env->NewObject(component_class, constructor, value.get(), label.get()));
    if (component.get() == nullptr) return nullptr;
    // The array keeps its own reference to the component, so the local one can go when the round
    // ends.
    env->SetObjectArrayElement(result, static_cast<jsize>(i), component.get());
  }
  return result;
}

JNIEXPORT jobjectArray JNICALL
Java_com_quendalsoft_hqi_addresses_jpostal_AddressOperator_libpostalExpand(JNIEnv* env, jobject,
                                                                           jbyteArray address,
                                                                           jobject options) {
  if (address == nullptr) {
    throw_null_pointer(env, "address is null");
    return nullptr;
  }
  if (options == nullptr) {
    throw_null_pointer(env, "ExpanderOptions is null");
    return nullptr;
  }
  std::vector<char> text = zero_terminated_copy(env, address);
  ExpanderSettings settings;
  if (!read_expander_settings(env, options, &settings)) return nullptr;

  libpostal_normalize_options_t expand_options = libpostal_get_default_options();
  // Holds pointers into the strings of settings.languages. Neither that list nor this one may
  // change or go away before libpostal_expand_address has returned.
  std::vector<char*> language_list;
  if (settings.languages) {
    for (std::string& l : *settings.languages) language_list.push_back(l.data());
    // For an empty list the pointer is set to null explicitly, since data() of an empty vector
    // need not be. Two languages give two pointers and a num_languages of 2.
    expand_options.languages = language_list.empty() ? nullptr : language_list.data();
    expand_options.num_languages = language_list.size();
  }
  // Java has no unsigned short, so the bit mask arrives signed. The cast keeps its bits: -1
  // becomes 65535, with all sixteen bits set.
  expand_options.address_components = static_cast<uint16_t>(settings.address_components);
  // Each table entry pairs the Java field read earlier with a pointer to the matching libpostal
  // member, so the same index links the two.
  for (size_t i = 0; i < 18; ++i) expand_options.*kExpanderFlags[i].member = settings.flags[i];

  size_t count = 0;
  char** texts = libpostal_expand_address(text.data(), expand_options, &count);
  // Takes ownership at once, so the texts are freed on the early returns below as well.
  Expansions expansions(texts, count);

  size_t n = expansions.count() > static_cast<size_t>(INT32_MAX) ? 0 : expansions.count();
  // The element type is byte[], which makes the result a byte[][] of expansions.
  LocalRef byte_array_type(env, env->FindClass("[B"));
  if (byte_array_type.get() == nullptr) return nullptr;
  jobjectArray result = env->NewObjectArray(static_cast<jsize>(n),
                                            static_cast<jclass>(byte_array_type.get()), nullptr);
  if (result == nullptr) return nullptr;
  for (size_t i = 0; i < n; ++i) {
    // Copies the text into Java storage, so the result no longer depends on the expansions when
    // they are destroyed at the end of the call.
    LocalRef bytes(env, zero_terminated_bytes(env, expansions.at(i)));
    if (bytes.get() == nullptr) return nullptr;
    env->SetObjectArrayElement(result, static_cast<jsize>(i), bytes.get());
  }
  return result;
}

} // extern "C"
