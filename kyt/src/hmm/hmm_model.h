// The transliteration model: a hidden Markov model over clouds (target-script
// units, each a small automaton that emits source-script characters), read
// from a description file and three probability tables, with the name tree
// and the best-forward tree that restrict decoding to known names.
//
// A model is built once by its owner and is read-only afterwards, so any
// number of decoders may read it from any number of threads.
//
// Cloud numbering: global index 0 is the start cloud, 1 the end cloud, and
// the model's own clouds follow from 2 in description order. Name-tree keys
// spell a cloud as the UTF-16 unit '0' + global index.
#ifndef KYT_HMM_HMM_MODEL_H
#define KYT_HMM_HMM_MODEL_H

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "hmm/hmm_alphabet.h"
#include "hmm/hmm_cloud.h"
#include "hmm/hmm_param_tables.h"
#include "hmm/obs_rx.h"
#include "qd_rook7_dictionary.h"
#include "qd_ustring.h"
#include "rook7.h"

namespace qd {
namespace kyt {
namespace hmm {

class HMM {
 public:
  // Reads the description at modelPath and the three tables below
  // dataDirectory (used verbatim as a prefix, so it ends with a separator).
  // Throws HMMException when a file is missing or the model is invalid; the
  // message names the file, what it holds and, when given, neededBy (the
  // translators that need the model), here and in loadNamelists.
  HMM(const char* modelPath, const char* dataDirectory, const char* neededBy = nullptr);
  ~HMM();
  HMM(const HMM&) = delete;
  HMM& operator=(const HMM&) = delete;

  // Opens the name tree (8-byte factors) and the best-forward tree (arrays
  // of doubles, so values of any length); decoding needs both. Throws
  // HMMException when either cannot be opened as such (both stay closed).
  void loadNamelists();

  // Queries. A global index beyond the clouds throws HMMException (name
  // trees are read from files); state and observation numbers are not
  // checked.
  HMMCloud getCloudByIndex(size_t globalIndex) const;
  HMMCloud getCloud(const qd_ustring& symbol) const;
  size_t getObservation(unsigned short unit) const;
  double getObsProb(const HMMCloud& cloud, size_t state, size_t observation) const;
  double getTransProb(const HMMCloud& cloud, size_t from, size_t to) const;
  double getPath(const HMMCloud& from, const HMMCloud& to) const;

  // The text with the observation classes marked, class by class.
  qd_ustring transformObsStr(qd_ustring text) const;

  const Alphabet& getAlphabet() const { return *alphabet_; }
  // The model's own clouds (without the two special ones).
  size_t numModelClouds() const { return cloudTopology_.size(); }
  size_t getMaxStates() const { return maxStates_; }
  const std::vector<qd_ustring>& getCloudDisplay() const { return cloudDisplay_; }
  size_t numObservationClasses() const { return observationClasses_.size(); }
  const std::string& getNameListBase() const { return nameListBase_; }

  // The name trees, null until loadNamelists. The engine contexts serve the
  // decoder's letter-by-letter walk of the name tree.
  const QD_Rook7Dictionary* getNameTree() const { return nameTree_.get(); }
  const QD_Rook7Dictionary* getForwardTree() const { return forwardTree_.get(); }
  const rook7_context* nameTreeContext() const;

  // The name-tree factor stored at a letter string; false when the string
  // is not a key.
  bool getNameFactor(const unsigned short* letters, size_t length, double& factor) const;
  // Element `observation` of the best-forward array at a letter string;
  // 0.0 when the string is not a key or empty. Throws HMMException when the
  // array does not reach that element inside the file.
  double getForwardEstimate(const qd_ustring& letters, size_t observation) const;

 private:
  struct DictionaryCloser {
    void operator()(QD_Rook7Dictionary* d) const { QD_Rook7Dictionary::Destroy(d); }
  };
  typedef std::unique_ptr<QD_Rook7Dictionary, DictionaryCloser> Dictionary;

  void readDescription(std::FILE* file, std::vector<qd_ustring>& cloudSymbols,
                       std::vector<unsigned short>& observations,
                       std::vector<unsigned short>& classSymbols);
  void handleIndex(const std::string& section, size_t ordinal,
                   std::vector<qd_ustring>& cloudSymbols, std::vector<unsigned short>& observations,
                   std::vector<unsigned short>& classSymbols);
  void buildCloudTopology(const std::string& section);
  Topology buildCloud(const std::string& block);
  void buildModel(const std::string& section, std::vector<qd_ustring>& cloudSymbols);
  void buildAlphabet(const std::string& section, std::vector<unsigned short>& observations,
                     std::vector<unsigned short>& classSymbols);
  void loadDataTables();
  Dictionary openTable(const std::string& stem, const char* holds) const;
  // " (<holds>, needed by <neededBy_>)" for a message about a file.
  std::string role(const char* holds) const;

  std::string nameListBase_;
  std::string transitionTableName_;
  std::string observationTableName_;
  std::string dataDirectory_;
  std::string pathTableName_;
  std::string neededBy_;
  std::unique_ptr<DirectAlphabet> alphabet_;
  Dictionary nameTree_;
  Dictionary forwardTree_;
  std::vector<qd_ustring> cloudDisplay_;
  std::vector<std::unique_ptr<ObsRX>> observationClasses_;
  std::vector<size_t> cloudTopology_;
  std::vector<Topology> topologies_;
  size_t maxStates_ = 0;
  std::unique_ptr<ThreeParamTable> observationTable_;
  std::unique_ptr<ThreeParamTable> transitionTable_;
  std::unique_ptr<TwoParamTable> pathTable_;
};

} // namespace hmm
} // namespace kyt
} // namespace qd

#endif
