// The colour map: character sets become colours on the working automaton's
// arcs. The invariants are checked after every atom of random sequences of
// sets: the colours' character counts add up to 65,536, no split stays
// open, shared blocks stay uniform, and every atom's arcs still accept
// exactly the characters of its set however later atoms split the colours.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "regex/colormap.h"
#include "regex/test_compiler.h"

using namespace qd::vxpcore::internal;
using regex_test::TestCompiler;

namespace {

using CharSet = std::vector<bool>;

struct Atom {
  RegState* left;
  RegState* right;
  CharSet set;
};

class ColorMapTest : public ::testing::Test {
 protected:
  void SetUp() override { build(); }
  void TearDown() override { destroy(); }

  void build() {
    atoms_.clear();
    cm_ = std::make_unique<RegColorMap>();
    initcm(&t_.v, cm_.get());
    t_.v.cm = cm_.get();
    nfa_ = newnfa(&t_.v, cm_.get(), nullptr);
    ASSERT_NE(nfa_, nullptr);
    t_.v.nfa = nfa_;
  }
  void destroy() {
    freenfa(nfa_);
    freecm(cm_.get());
    EXPECT_EQ(cm_->magic, 0);
  }

  // One atom: single characters through subcolor, ranges through subrange,
  // then the split is settled.
  const Atom& add_atom(const std::vector<unsigned short>& chars,
                       const std::vector<std::pair<unsigned short, unsigned short>>& ranges) {
    Atom atom{newstate(nfa_), newstate(nfa_), CharSet(0x10000, false)};
    for (unsigned short c : chars) {
      RegColor co = subcolor(cm_.get(), c);
      newarc(nfa_, ARC_PLAIN, co, atom.left, atom.right);
      atom.set[c] = true;
    }
    for (auto [first, last] : ranges) {
      subrange(&t_.v, first, last, atom.left, atom.right);
      for (unsigned c = first; c <= last; c++) atom.set[c] = true;
    }
    okcolors(nfa_, cm_.get());
    atoms_.push_back(std::move(atom));
    return atoms_.back();
  }

  RegColor color(unsigned short c) const { return reg_getcolor(cm_.get(), c); }
  const RegColorDesc& desc(RegColor co) const { return cm_->cd[co]; }
  bool real(size_t co) const { return !(cm_->cd[co].flags & (REG_COLOR_FREE | REG_COLOR_PSEUDO)); }

  // The characters accepted by the plain arcs between two states.
  CharSet accepted(const RegState* from, const RegState* to) const {
    std::vector<bool> colors(cm_->max + 1, false);
    for (const RegArc* a = from->outs; a != nullptr; a = a->outchain) {
      if (a->type == ARC_PLAIN && a->to == to) colors[size_t(a->co)] = true;
    }
    CharSet set(0x10000);
    for (unsigned c = 0; c < 0x10000; c++) set[c] = colors[size_t(color(c))];
    return set;
  }

  // With `all_atoms` false only the newest atom's set is checked.
  void check_invariants(bool all_atoms = true) {
    ASSERT_EQ(t_.v.err, 0);
    const RegColorMap* cm = cm_.get();
    // Counts.
    std::vector<uint32_t> counted(cm->max + 1, 0);
    for (unsigned c = 0; c < 0x10000; c++) {
      RegColor co = color(c);
      ASSERT_GE(co, 0);
      ASSERT_LE(size_t(co), cm->max);
      ASSERT_TRUE(real(size_t(co))) << "U+" << std::hex << c << " has a free or pseudo colour";
      counted[size_t(co)]++;
    }
    uint64_t total = 0;
    for (size_t co = 0; co <= cm->max; co++) {
      const RegColorDesc& cd = cm->cd[co];
      if (cd.flags & REG_COLOR_FREE) continue;
      EXPECT_EQ(cd.sub, COLORLESS) << "colour " << co << " still has an open split";
      if (cd.flags & REG_COLOR_PSEUDO) {
        EXPECT_EQ(cd.nchrs, 1u);
        continue;
      }
      EXPECT_EQ(cd.nchrs, counted[co]) << "colour " << co;
      total += cd.nchrs;
    }
    EXPECT_EQ(total, 65536u);
    EXPECT_LE(cm->max, size_t(MAX_COLOR));
    // The free chain holds free colours only, each at most the maximum.
    std::set<RegColor> chain;
    for (RegColor co = cm->free; co != 0; co = cm->cd[co].sub) {
      ASSERT_LE(size_t(co), cm->max);
      ASSERT_TRUE(cm->cd[co].flags & REG_COLOR_FREE);
      ASSERT_TRUE(chain.insert(co).second) << "free chain loops";
    }
    for (size_t co = 1; co <= cm->max; co++) {
      EXPECT_EQ(chain.count(RegColor(co)) == 1, (cm->cd[co].flags & REG_COLOR_FREE) != 0) << co;
    }
    // Blocks: shared ones are uniform; owned ones belong to one entry.
    std::set<const RegColor*> owned;
    for (const RegColor* block : cm->tree) {
      bool shared = block == cm->fill || cm->cd[block[0]].block == block;
      if (shared) {
        for (int i = 0; i < 256; i++) ASSERT_EQ(block[i], block[0]);
      } else {
        ASSERT_TRUE(owned.insert(block).second) << "an owned block is shared";
      }
    }
    // Colour chains hold exactly the automaton's coloured arcs.
    size_t on_chains = 0;
    for (size_t co = 0; co <= cm->max; co++) {
      for (const RegArc* a = cm->cd[co].arcs; a != nullptr; a = a->colorchain) {
        ASSERT_EQ(size_t(a->co), co);
        on_chains++;
      }
    }
    size_t coloured = 0;
    for (const RegState* s = nfa_->states; s != nullptr; s = s->next) {
      for (const RegArc* a = s->outs; a != nullptr; a = a->outchain)
        coloured += coloured_kind(a->type);
    }
    EXPECT_EQ(on_chains, coloured);
    // Every atom still accepts its own set, and pre -> init every character.
    for (size_t i = all_atoms ? 0 : atoms_.size() - 1; i < atoms_.size(); i++) {
      EXPECT_TRUE(accepted(atoms_[i].left, atoms_[i].right) == atoms_[i].set) << "atom " << i;
    }
    EXPECT_TRUE(accepted(nfa_->pre, nfa_->init) == CharSet(0x10000, true));
  }

  TestCompiler t_;
  std::unique_ptr<RegColorMap> cm_;
  RegNfa* nfa_ = nullptr;
  std::vector<Atom> atoms_;
};

TEST_F(ColorMapTest, RandomSetsKeepTheInvariants) {
  for (unsigned seed = 1; seed <= 8; seed++) {
    destroy();
    build();
    std::mt19937 rng(seed);
    auto pick = [&](unsigned lo, unsigned hi) {
      return std::uniform_int_distribution<unsigned>(lo, hi)(rng);
    };
    // Characters cluster around a few centres so that sets overlap.
    unsigned centres[] = {0x0041, 0x00FF, 0x0400, 0x4E00, 0xFF00, pick(0, 0xFFFF)};
    for (int n = 0; n < 20; n++) {
      std::vector<unsigned short> chars;
      std::vector<std::pair<unsigned short, unsigned short>> ranges;
      for (unsigned k = pick(0, 6); k > 0; k--) {
        unsigned centre = centres[pick(0, 5)];
        chars.push_back(static_cast<unsigned short>(std::min(0xFFFFu, centre + pick(0, 300))));
      }
      for (unsigned k = pick(0, 3); k > 0; k--) {
        unsigned first = std::min(0xFFFFu, centres[pick(0, 5)] + pick(0, 600));
        unsigned length = pick(0, 9) == 0 ? pick(0, 0x3000) : pick(0, 700);
        unsigned last = std::min(0xFFFFu, first + length);
        ranges.emplace_back(static_cast<unsigned short>(first), static_cast<unsigned short>(last));
      }
      if (pick(0, 30) == 0) ranges.emplace_back(0x0000, 0xFFFF);
      add_atom(chars, ranges);
      ASSERT_NO_FATAL_FAILURE(check_invariants(n % 5 == 4)) << "seed " << seed << " atom " << n;
    }
  }
}

TEST_F(ColorMapTest, FreshMapHasOneColourAndThePseudoColours) {
  EXPECT_EQ(maxcolor(cm_.get()), 0);
  for (int i = 0; i < 4; i++) EXPECT_EQ(pseudocolor(cm_.get()), i + 1);
  EXPECT_EQ(maxcolor(cm_.get()) + 1, 5); // the compact automata's ncolors
  check_invariants();
}

TEST_F(ColorMapTest, OverlappingRangesSplitIntoThreeColours) {
  RegState* az = add_atom({}, {{'a', 'z'}}).left;
  add_atom({}, {{'m', 'p'}});
  check_invariants();
  RegColor outer = color('a');
  RegColor inner = color('m');
  EXPECT_NE(outer, inner);
  EXPECT_NE(outer, 0);
  EXPECT_NE(inner, 0);
  for (unsigned short c = 'a'; c <= 'z'; c++)
    EXPECT_EQ(color(c), c >= 'm' && c <= 'p' ? inner : outer);
  EXPECT_EQ(color('A'), 0);
  EXPECT_EQ(color(0x4E00), 0);
  EXPECT_EQ(desc(outer).nchrs, 22u);
  EXPECT_EQ(desc(inner).nchrs, 4u);
  // The first bracket's arcs exist for both of its colours.
  EXPECT_NE(findarc(az, ARC_PLAIN, outer), nullptr);
  EXPECT_NE(findarc(az, ARC_PLAIN, inner), nullptr);
}

TEST_F(ColorMapTest, WholeRangeMovesBlocksByPointer) {
  add_atom({}, {{0x0000, 0xFFFF}});
  check_invariants();
  RegColor co = color(0);
  ASSERT_NE(co, 0);
  EXPECT_EQ(desc(co).nchrs, 65536u);
  EXPECT_EQ(desc(0).nchrs, 0u); // colour 0 stays, empty
  ASSERT_NE(desc(co).block, nullptr);
  for (const RegColor* block : cm_->tree) EXPECT_EQ(block, desc(co).block);
  // A later split copies only the block it writes.
  add_atom({'x'}, {});
  check_invariants();
  int shared = 0;
  for (const RegColor* block : cm_->tree) shared += block == desc(co).block;
  EXPECT_EQ(shared, 255);
}

TEST_F(ColorMapTest, NewlineColourAndLoneCharacters) {
  add_atom({'\n'}, {});
  RegColor nl = color('\n');
  EXPECT_NE(nl, 0);
  EXPECT_EQ(desc(nl).nchrs, 1u);
  // A character alone in its colour needs no new colour.
  size_t before = cm_->max;
  add_atom({'\n'}, {});
  EXPECT_EQ(cm_->max, before);
  EXPECT_EQ(color('\n'), nl);
  check_invariants();
}

TEST_F(ColorMapTest, EmptiedColoursAreReusedAndTrimmed) {
  add_atom({'a', 'b'}, {}); // colour 1
  add_atom({'c', 'd'}, {}); // colour 2
  add_atom({'c', 'd'}, {}); // c, d move to 3; 2 is freed
  check_invariants();
  EXPECT_EQ(cm_->max, 3u);
  EXPECT_EQ(cm_->free, 2);
  add_atom({'a', 'b'}, {}); // a, b take 2 from the free chain; 1 is freed
  EXPECT_EQ(color('a'), 2);
  EXPECT_EQ(cm_->free, 1);
  add_atom({'c', 'd'}, {}); // c, d take 1; 3, the highest, is freed
  check_invariants();
  EXPECT_EQ(color('c'), 1);
  EXPECT_EQ(cm_->max, 2u);
  EXPECT_EQ(cm_->free, 0);
}

TEST_F(ColorMapTest, RainbowAndComplement) {
  add_atom({'\n'}, {});
  add_atom({}, {{'0', '9'}});
  add_atom({'x', 'y'}, {});
  RegColor nl = color('\n');
  RegState* a = newstate(nfa_);
  RegState* b = newstate(nfa_);
  rainbow(nfa_, cm_.get(), ARC_PLAIN, nl, a, b);
  CharSet all_but_newline(0x10000, true);
  all_but_newline['\n'] = false;
  EXPECT_TRUE(accepted(a, b) == all_but_newline);
  // The complement of the digits' atom: every character but the digits.
  const Atom& digits = atoms_[1];
  RegState* c = newstate(nfa_);
  RegState* d = newstate(nfa_);
  colorcomplement(nfa_, cm_.get(), ARC_PLAIN, digits.left, c, d);
  CharSet not_digits(0x10000, true);
  for (unsigned short ch = '0'; ch <= '9'; ch++) not_digits[ch] = false;
  EXPECT_TRUE(accepted(c, d) == not_digits);
  check_invariants();
}

TEST_F(ColorMapTest, ColourNumbersRunOutCleanly) {
  RegColor last = 0;
  for (int i = 0; i < 40000; i++) {
    RegColor co = newcolor(cm_.get());
    if (co == COLORLESS) break;
    last = co;
  }
  EXPECT_EQ(last, MAX_COLOR);
  EXPECT_EQ(t_.v.err, REG_ESPACE);
  EXPECT_EQ(newcolor(cm_.get()), COLORLESS); // and it stays refused
}

} // namespace
