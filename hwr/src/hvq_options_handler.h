// Maps the names of an options file onto a Korean option set; setter
// failures are not reported back to the file reader.
#ifndef QD_HWR_HVQ_OPTIONS_HANDLER_H
#define QD_HWR_HVQ_OPTIONS_HANDLER_H

#include "qd_hvq_option_set.h"
#include "qd_opts.h"

namespace qd::hwr::internal {

class x_HVQ_OptionsHandler : public QD_OptionsHandler {
 public:
  explicit x_HVQ_OptionsHandler(QD_HVQ_OptionSet& options) : options_(options) {}
  void ProcessOption(const QD_Option& option) const override;

 private:
  QD_HVQ_OptionSet& options_;
};

} // namespace qd::hwr::internal

#endif
