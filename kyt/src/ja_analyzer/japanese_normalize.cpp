// Japanese normalisation through the environment's dictionaries, first
// opened first asked.
#include "ja_analyzer/japanese_normalize.h"

#include "qd_log.h"
#include "qd_rook7_dictionary.h"
#include "qd_xma_result.h"
#include "rook7.h"

#include <cstdint>

// Looks a spelling up in the opened dictionaries and copies its normalised form into the caller's
// buffer. The environment owns the dictionaries; a context holds only a plain pointer to the
// environment, which must therefore outlive it. Find hands out a pointer into the mapped file,
// valid while the dictionary is open, and GetNormalizedResult copies from it before returning.
x_Japanese_NormalizeDictionary::x_Japanese_NormalizeDictionary(const char* path, bool, bool) {
  if (QD_Rook7Dictionary::Create(path, sizeof(QD_Dictionary::WordInfo), 2, dictionary_, "main") !=
      1) {
    dictionary_ = nullptr;
    throw x_Japanese_Normalize_Exception();
  }
  const auto* context = static_cast<const rook7_context*>(dictionary_->GetInternalContext());
  image_end_ = context->header + context->image_length;
}

x_Japanese_NormalizeDictionary::~x_Japanese_NormalizeDictionary() {
  if (dictionary_) QD_Rook7Dictionary::Destroy(dictionary_);
}

bool x_Japanese_NormalizeDictionary::Find(const unsigned short* text, unsigned length,
                                          const unsigned short*& form, unsigned& formLength) const {
  form = nullptr;
  formLength = 0;
  if (!dictionary_ || !text || length == 0) return false;
  QD_Dictionary::WordInfo info{};
  // There is one slot in info, so count goes in as 1.
  unsigned count = 1;
  if (!dictionary_->FindExact(text, length, nullptr, &info, count, nullptr) || count == 0)
    return false;
  const auto* start = static_cast<const unsigned char*>(info.value);
  // A pointer that is null, past the end or at an odd address still answers true with a null form,
  // so the word stays claimed.
  if (!start || start >= image_end_ || reinterpret_cast<uintptr_t>(start) % 2 != 0) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "Japanese normalisation: the value of entry %u does not lie inside the file\n",
                   info.entryIndex);
    return true;
  }
  const auto* units = reinterpret_cast<const unsigned short*>(start);
  // Whole units only: 7 remaining bytes give 3 units, and the odd byte is never read.
  const auto available = static_cast<std::size_t>(image_end_ - start) / 2;
  std::size_t n = 0;
  while (n < available && units[n] != 0) ++n;
  if (n == available) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "Japanese normalisation: the value of entry %u runs past the file\n",
                   info.entryIndex);
    return true;
  }
  // A value that starts with its 0 unit gives length 0 but a non-null form, which keeps an empty
  // form apart from a damaged one.
  form = units;
  formLength = static_cast<unsigned>(n);
  return true;
}

QD_Japanese_Normalize_Environment* QD_Japanese_Normalize_Environment::Create() {
  return new x_Japanese_Normalize_Environment();
}

int x_Japanese_Normalize_Environment::OpenDictionary(const char* path) {
  if (!path || !*path) return -51;
  try {
    dictionaries_.push_back(std::make_unique<x_Japanese_NormalizeDictionary>(path, false, false));
  } catch (const x_Japanese_Normalize_Exception&) {
    return -1;
  }
  return 1;
}

QD_Normalize_Context* x_Japanese_Normalize_Environment::GetContext() {
  return new x_Japanese_Normalize_Context(this);
}

int x_Japanese_Normalize_Context::GetNormalizedResult(const unsigned short* text, unsigned length,
                                                      QD_Normalize_Result* result) {
  if (!environment_ || environment_->Dictionaries().empty()) return -1;
  if (!result || (!text && length != 0)) return -51;
  // Tells a word that was not found (2) from having no open dictionary to ask (-1).
  bool usable = false;
  for (const auto& dictionary : environment_->Dictionaries()) {
    if (!dictionary->IsOpen()) continue;
    usable = true;
    const unsigned short* form = nullptr;
    unsigned d = 0;
    if (!dictionary->Find(text, length, form, d)) continue;
    // A damaged value is this dictionary's word without a form: no later
    // dictionary answers for it.
    if (!form) return 2;
    // result->length is the capacity on entry and the written count on return, so set it again
    // before reusing the result. A capacity of 3 and a form of 5 units write 3 and return -2; the
    // full length is not reported and no 0 unit is added.
    const unsigned c = result->length;
    const unsigned n = d < c ? d : c;
    // A null buffer is accepted when there is nothing to copy.
    if (n > 0 && !result->buffer) return -51;
    for (unsigned i = 0; i < n; ++i) result->buffer[i] = form[i];
    result->length = n;
    return c < d ? -2 : 1;
  }
  return usable ? 2 : -1;
}

int x_Japanese_Normalize_Context::GetNormalizedResult(const QD_XMA_Result* token,
                                                      QD_Normalize_Result* result) {
  if (!token) return -51;
  // The token's own text is looked up, not its dictionary form.
  return GetNormalizedResult(token->token.buffer, token->token.length, result);
}
