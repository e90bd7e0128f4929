// Actors (every source, sink and transcoder) and the director that owns the
// actors of a composite pipeline.
#ifndef QD_UNICODE_UNICODE_LIB_ACTOR_H
#define QD_UNICODE_UNICODE_LIB_ACTOR_H

#include "qd_unicode_export.h"
#include "unicode_lib_placeable.h"

class UnicodeLibBehavior;

// An actor takes its behaviour once, when built: a null behaviour or actor
// means the default current at that moment. It never owns the behaviour.
class QD_UNICODE_EXPORT UnicodeLibActor : public UnicodeLibPlaceable {
 public:
  UnicodeLibActor();
  explicit UnicodeLibActor(UnicodeLibBehavior* behavior);
  explicit UnicodeLibActor(const UnicodeLibActor* other);
  UnicodeLibActor(const UnicodeLibActor& other);
  UnicodeLibActor& operator=(const UnicodeLibActor&) = default;
  ~UnicodeLibActor() override;

  // Null selects the current default; returns the previous behaviour.
  virtual UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior);

  UnicodeLibBehavior* GetBehavior() const { return behavior_; }

 private:
  UnicodeLibBehavior* behavior_;
};

// Owns up to two actors and deletes them, first then second, with itself.
class QD_UNICODE_EXPORT UnicodeLibDirector {
 public:
  UnicodeLibDirector(UnicodeLibActor* first, UnicodeLibActor* second);
  ~UnicodeLibDirector();
  UnicodeLibDirector(const UnicodeLibDirector&) = delete;
  UnicodeLibDirector& operator=(const UnicodeLibDirector&) = delete;

  // Hand an actor over to a place; the one held before is not deleted.
  void DeleteFirst(UnicodeLibActor* actor);
  void DeleteSecond(UnicodeLibActor* actor);
  void SetBehaviors(UnicodeLibBehavior& behavior);

 private:
  UnicodeLibActor* first_;
  UnicodeLibActor* second_;
};

#endif
