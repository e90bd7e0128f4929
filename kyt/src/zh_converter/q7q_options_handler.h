// Applies the lines of a converter options file to an option set; a value
// outside its key's list stops the reading with the key's message.
#ifndef QD_KYT_Q7Q_OPTIONS_HANDLER_H
#define QD_KYT_Q7Q_OPTIONS_HANDLER_H

#include "qd_opts.h"
#include "qd_q7q_option_set.h"

// Thrown by ProcessOption for a bad value; the text is a constant.
struct x_OptionMappingException {
  const char* message;
};

class x_Q7Q_OptionsHandler : public QD_OptionsHandler {
 public:
  explicit x_Q7Q_OptionsHandler(QD_Q7Q_OptionSet& options) : options_(&options) {}
  ~x_Q7Q_OptionsHandler() override;

  void ProcessOption(const QD_Option& option) const override;

 private:
  QD_Q7Q_OptionSet* options_;
};

#endif
