// Maps the names of an options file onto a Japanese option set.
#ifndef QD_KYT_JA_ANALYZER_YZT_OPTIONS_HANDLER_H
#define QD_KYT_JA_ANALYZER_YZT_OPTIONS_HANDLER_H

#include "qd_opts.h"
#include "qd_yzt_option_set.h"

namespace qd::kyt::internal {

class x_YZT_OptionsHandler : public QD_OptionsHandler {
 public:
  explicit x_YZT_OptionsHandler(QD_YZT_OptionSet& options) : options_(options) {}
  void ProcessOption(const QD_Option& option) const override;

 private:
  QD_YZT_OptionSet& options_;
};

} // namespace qd::kyt::internal

#endif
