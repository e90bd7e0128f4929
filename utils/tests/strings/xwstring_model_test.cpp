// qd_xwstring under long random sequences of edits, checked step by step
// against std::u16string as the model of the text (the standard string is an
// independent implementation of the same positional operations).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "qd_xstring.h"
#include "qd_xwchar.h"

namespace {

std::u16string Text(const qd_xwstring& s) {
  return std::u16string(s.c_str(), s.c_str() + s.size());
}

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(XWStringModel, RandomEditsMatchTheStandardString) {
  std::mt19937 rng(42);
  // Small alphabet so that searches hit; no zero unit, which would end the
  // comparison of qd_xwcsncmp early by design.
  auto unit = [&rng] { return static_cast<unsigned short>(1 + rng() % 3 + (rng() % 2) * 0xFFF0); };
  auto randomText = [&](size_t maxLength) {
    std::u16string t;
    for (size_t n = rng() % (maxLength + 1); n > 0; --n) t += static_cast<char16_t>(unit());
    return t;
  };
  auto ptr = [](const std::u16string& t) {
    return reinterpret_cast<const unsigned short*>(t.c_str());
  };
  for (int round = 0; round < 200; ++round) {
    qd_xwstring s;
    std::u16string model;
    for (int step = 0; step < 300; ++step) {
      const size_t pos = rng() % (model.size() + 3); // sometimes past the end
      const size_t n = rng() % 6;
      const std::u16string arg = randomText(5);
      switch (rng() % 9) {
      case 0:
        s.append(ptr(arg), arg.size());
        model += arg;
        break;
      case 1:
        if (arg.empty()) { // a count of 0 does nothing, wherever pos points
          s.insert(pos, ptr(arg), 0);
        } else if (pos > model.size()) {
          EXPECT_THROW(s.insert(pos, ptr(arg), arg.size()), qd_xout_of_range);
        } else {
          s.insert(pos, ptr(arg), arg.size());
          model.insert(pos, arg);
        }
        break;
      case 2:
        if (n > 0 && pos > model.size()) {
          EXPECT_THROW(s.insert(pos, unit(), n), qd_xout_of_range);
        } else if (n > 0) {
          const unsigned short u = unit();
          s.insert(pos, u, n);
          model.insert(pos, n, static_cast<char16_t>(u));
        }
        break;
      case 3:
        if (pos >= model.size()) {
          EXPECT_THROW(s.erase(pos, n), qd_xout_of_range);
        } else {
          s.erase(pos, n);
          model.erase(pos, n);
          if (model.empty()) {
            EXPECT_EQ(s.capacity(), 0u);
          }
        }
        break;
      case 4: { // the string's own text as the source
        const size_t from = model.empty() ? 0 : rng() % model.size();
        const size_t count = std::min(n, model.size() - from);
        if (count > 0) {
          s.append(s.c_str() + from, count);
          model += model.substr(from, count);
        }
        break;
      }
      case 5:
        if (pos > model.size()) {
          EXPECT_THROW(qd_xwstring(s, pos, n), qd_xout_of_range);
        } else {
          s = qd_xwstring(s, pos, n);
          model = model.substr(pos, n);
        }
        break;
      case 6: {
        const qd_xwstring needle(ptr(arg), arg.size());
        const size_t start = rng() % (model.size() + 2);
        const size_t expected = arg.empty() ? start : model.find(arg, start);
        EXPECT_EQ(s.find(needle, start),
                  expected == std::u16string::npos ? qd_xwstring::npos : expected);
        break;
      }
      case 7: {
        const qd_xwstring other(ptr(arg), arg.size());
        EXPECT_EQ(s.compare(other), Sign(model.compare(arg)));
        break;
      }
      default:
        s += qd_xwstring(ptr(arg), arg.size());
        model += arg;
        break;
      }
      ASSERT_EQ(Text(s), model) << "round " << round << ", step " << step;
      ASSERT_EQ(s.c_str()[s.size()], 0);
      ASSERT_TRUE(s.capacity() == 0 || s.capacity() > s.size());
    }
  }
}

} // namespace
