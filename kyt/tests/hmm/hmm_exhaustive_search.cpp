/*
 * Computes by plain recursion the answers the decoder and the garbage scorer are compared with.
 * AllNamePaths walks the clouds of a name state by state and records the non-zero path
 * probabilities, while ExhaustiveGarbage searches cloud sequences that need not form a name.
 * ExpectedDecode ranks the names from the first, passes the smallest prior of those it keeps to a
 * callback that supplies the garbage candidate, then normalises, sorts and removes repeated texts.
 * The searches read sparse tables through Get3 and Path, where a missing entry counts as
 * probability 0.
 */
#include "hmm_exhaustive_search.h"

#include <algorithm>
#include <array>
#include <functional>

namespace kyttest {

namespace {

using qdtest::HmmModelDef;

double Get3(const std::map<std::array<size_t, 3>, double>& table, size_t a, size_t b, size_t c) {
  const auto it = table.find({a, b, c});
  return it == table.end() ? 0.0 : it->second;
}

double Path(const HmmModelDef& def, size_t from, size_t to) {
  const auto it = def.paths.find({from, to});
  return it == def.paths.end() ? 0.0 : it->second;
}

// Successor lists of a cloud's topology, by state.
std::vector<std::vector<size_t>> Successors(const HmmModelDef& def, size_t global) {
  // Globals 0 and 1 are the start and end clouds and have no entry in def.clouds, so global 2 is
  // index 0; a smaller value wraps around and at() throws.
  const auto& block = def.topologies.at(def.clouds.at(global - 2).topology);
  // The exit state has no line of its own, hence the extra slot: {{0,1,3},{1,2},{2,3}} gives
  // {1,3}, {2}, {3} and an empty list for exit state 3.
  std::vector<std::vector<size_t>> out(block.size() + 1);
  for (const std::vector<size_t>& line : block) {
    for (size_t i = 1; i < line.size(); ++i) out.at(line[0]).push_back(line[i]);
  }
  return out;
}

std::u16string Symbol(const HmmModelDef& def, size_t global) {
  return Utf8ToU16(def.clouds.at(global - 2).symbol);
}

std::vector<double> Factors(const qdtest::HmmNameDef& name) {
  std::vector<double> f = name.factors;
  // One factor per key letter: the start, each cloud and the end. A definition without factors
  // counts as all ones.
  if (f.empty()) f.assign(name.clouds.size() + 2, 1.0);
  return f;
}

} // namespace

std::u16string Utf8ToU16(const std::string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out.push_back(b);
      i += 1;
    } else { // two-byte sequences are all the fixtures use
      // Five bits of the lead byte and six of the next: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
      out.push_back(static_cast<char16_t>(((b & 0x1F) << 6) | (text[i + 1] & 0x3F)));
      i += 2;
    }
  }
  return out;
}

double NamePaths::best() const {
  double b = 0;
  for (double p : paths) b = std::max(b, p);
  return b;
}

std::vector<NamePaths> AllNamePaths(const HmmModelDef& def, const std::u16string& token) {
  std::vector<NamePaths> all;
  for (const qdtest::HmmNameDef& name : def.names) {
    NamePaths np;
    np.letters = qdtest::HmmNameKey(name.clouds);
    const std::vector<double> factors = Factors(name);
    for (double f : factors) np.prior *= f;
    for (size_t g : name.clouds) np.text += Symbol(def, g);
    std::vector<std::vector<std::vector<size_t>>> successors;
    for (size_t g : name.clouds) successors.push_back(Successors(def, g));

    // Position i in the name, state s of that cloud, k units emitted.
    std::function<void(size_t, size_t, size_t, double)> walk = [&](size_t i, size_t s, size_t k,
                                                                   double p) {
      // Drops dead branches early and keeps zero paths out of the result. The recursion ends
      // because each call raises either i or k, even around a self-loop.
      if (p == 0) return;
      if (i == name.clouds.size()) {
        if (k == token.size()) np.paths.push_back(p * factors.back());
        return;
      }
      const size_t g = name.clouds[i];
      const size_t exit = successors[i].size() - 1;
      for (size_t v : successors[i][s]) {
        const double t = Get3(def.transitions, g, s, v);
        if (v == exit) {
          // Cloud i owns factors[i + 1], so entering the next one multiplies by factors[i + 2].
          // After the last cloud the end factor is applied above, once the whole token is known to
          // be used.
          walk(i + 1, 0, k, p * t * (i + 1 < name.clouds.size() ? factors[i + 2] : 1.0));
        } else if (k < token.size()) {
          walk(i, v, k + 1, p * t * Get3(def.emissions, g, v, token[k]));
        }
      }
    };
    // For TwoCloudModel's name "k" and token "a": 0.5 (factor) * 1.0 * 0.5 (emission) * 0.75
    // (exit) * 0.9 (end) = 0.16875.
    walk(0, 0, 0, factors[1]);
    all.push_back(np);
  }
  return all;
}

ExpectedCandidate ExhaustiveGarbage(const HmmModelDef& def, const std::u16string& token,
                                    double smallestPrior) {
  ExpectedCandidate result;
  if (token.empty() || def.clouds.empty()) return result;
  // The first cloud's state count is used for all clouds, so they have to share it.
  const size_t S = def.StateCount(def.clouds[0].topology);
  const size_t C = def.clouds.size() + 2;
  const size_t exit = S - 1;
  struct Best {
    double score = 0, prior = 0;
    std::vector<size_t> clouds;
  } best;
  std::vector<size_t> clouds;
  // Last cloud `last` (0: the start), whether it was skipped, t units used.
  std::function<void(size_t, bool, size_t, double, double)> walk =
      [&](size_t last, bool skipped, size_t t, double score, double prior) {
        if (t == token.size()) {
          const double p = Path(def, last, 1);
          // The strict comparison keeps the first of equally good paths. The search then goes on,
          // since a skipped cloud may still follow the last unit.
          if (last != 0 && score * p > best.score) best = {score * p, prior * p, clouds};
        }
        for (size_t c = 2; c < C; ++c) {
          const double path = Path(def, last, c);
          clouds.push_back(c);
          // Forbidding a second skip in a row bounds the recursion, as a skip uses no unit.
          if (!skipped) {
            walk(c, true, t, score * path * Get3(def.transitions, c, 0, exit), prior * path);
          }
          // Emit units t .. t + k - 1 in states 1 .. k.
          double run = score * path * Get3(def.transitions, c, 0, 1);
          // States 1 to S - 2 emit one unit each, so a run has at most S - 2 units. The exit
          // transition goes only into the recursive call, leaving run ready to be extended.
          for (size_t k = 1; k + 1 < S && t + k <= token.size(); ++k) {
            if (k > 1) run *= Get3(def.transitions, c, k - 1, k);
            run *= Get3(def.emissions, c, k, token[t + k - 1]);
            walk(c, false, t + k, run * Get3(def.transitions, c, k, exit), prior * path);
          }
          clouds.pop_back();
        }
      };
  walk(0, false, 0, 1.0, 1.0);
  result.garbage = true;
  // Without a complete path the prior stays 0, and so does the score.
  if (best.prior > 0) result.score = best.score / best.prior * smallestPrior;
  if (best.score > 0) {
    // 0 is not a model cloud, so the first symbol is always written; clouds 2, 2, 3 give two
    // symbols.
    size_t previous = 0;
    for (size_t c : best.clouds) {
      if (c != previous) result.text += Symbol(def, c);
      previous = c;
    }
  }
  return result;
}

std::vector<ExpectedCandidate> ExpectedDecode(
    const HmmModelDef& def, const std::u16string& token, const ExpectedOptions& options,
    const std::function<ExpectedCandidate(double smallestPrior)>& garbageOf) {
  std::vector<NamePaths> names = AllNamePaths(def, token);
  names.erase(std::remove_if(names.begin(), names.end(),
                             [](const NamePaths& n) { return !(n.best() > 0); }),
              names.end());
  std::sort(names.begin(), names.end(),
            [](const NamePaths& a, const NamePaths& b) { return a.best() > b.best(); });
  if (names.size() > options.n) names.resize(options.n);
  std::vector<ExpectedCandidate> list;
  double smallestPrior = 1.0, sum = 0.0;
  for (const NamePaths& n : names) {
    list.push_back({n.text, n.best(), false});
    // Taken over the names kept after the cut, so a smaller n can change the garbage score too.
    // With no names it stays 1.
    smallestPrior = std::min(smallestPrior, n.prior);
    sum += n.best();
  }
  auto byScore = [](const ExpectedCandidate& a, const ExpectedCandidate& b) {
    return a.score > b.score;
  };
  if (options.use_garbage) {
    const ExpectedCandidate garbage = garbageOf(smallestPrior);
    // Avoids 0 / 0, which would turn the scores into NaN.
    if (sum + garbage.score != 0) {
      for (ExpectedCandidate& c : list) c.score /= sum + garbage.score;
    }
    const bool known = std::any_of(list.begin(), list.end(), [&](const ExpectedCandidate& c) {
      return c.text == garbage.text;
    });
    if (options.keep_garbage && !known && list.size() < options.n) list.push_back(garbage);
  }
  // Stable, so on equal scores a name stays ahead of the garbage candidate pushed last.
  std::stable_sort(list.begin(), list.end(), byScore);
  std::vector<ExpectedCandidate> unique;
  for (const ExpectedCandidate& c : list) {
    // The list is sorted, so the first of a text is its best. Names were cut to n before this, so
    // repeated texts can leave fewer than n results.
    if (std::none_of(unique.begin(), unique.end(),
                     [&](const ExpectedCandidate& u) { return u.text == c.text; })) {
      unique.push_back(c);
    }
  }
  if (unique.size() > options.n) unique.resize(options.n);
  return unique;
}

} // namespace kyttest
