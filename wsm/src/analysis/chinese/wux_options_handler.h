// Maps the names of an options file onto a Chinese option set.
#ifndef QD_WSM_WUX_OPTIONS_HANDLER_H
#define QD_WSM_WUX_OPTIONS_HANDLER_H

#include "qd_opts.h"
#include "qd_wux_option_set.h"

namespace qd::wsm::internal {

class x_WUX_OptionsHandler : public QD_OptionsHandler {
 public:
  explicit x_WUX_OptionsHandler(QD_WUX_OptionSet& options) : options_(options) {}
  void ProcessOption(const QD_Option& option) const override;

 private:
  QD_WUX_OptionSet& options_;
};

} // namespace qd::wsm::internal

#endif
