// Directed proxies: forwarding sources and sinks that also own up to two
// stages. The encodings' factories wrap the outermost stage of a chain in
// one, with that stage as first actor and the stage behind it as second, so
// that deleting the proxy deletes the chain: the first actor, then the
// second, then the proxy itself (which never touches its target).
#ifndef QD_UNICODE_DIRECTED_PROXY_H
#define QD_UNICODE_DIRECTED_PROXY_H

#include "char_sink.h"
#include "char_source.h"
#include "qd_unicode_export.h"
#include "unicode_lib_actor.h"

// Base is a proxy source or sink; Target the type it forwards to. Reading
// and writing are the base proxy's; SetBehavior also reaches the owned
// actors when the behaviour is not null.
template <class Base, class Target>
class DirectedProxy : public Base {
 public:
  DirectedProxy(Target* target, UnicodeLibActor* first, UnicodeLibActor* second)
      : Base(target), director_(first, second) {}

  UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override {
    if (behavior != nullptr) director_.SetBehaviors(*behavior);
    return Base::SetBehavior(behavior);
  }

 private:
  UnicodeLibDirector director_;
};

class QD_UNICODE_EXPORT DirectedCharProxySource
    : public DirectedProxy<CharProxySource, CharSource> {
 public:
  using DirectedProxy::DirectedProxy;
};
class QD_UNICODE_EXPORT DirectedChar16ProxySource
    : public DirectedProxy<Char16ProxySource, Char16Source> {
 public:
  using DirectedProxy::DirectedProxy;
};
class QD_UNICODE_EXPORT DirectedChar32ProxySource
    : public DirectedProxy<Char32ProxySource, Char32Source> {
 public:
  using DirectedProxy::DirectedProxy;
};
class QD_UNICODE_EXPORT DirectedCharProxySink : public DirectedProxy<CharProxySink, CharSink> {
 public:
  using DirectedProxy::DirectedProxy;
};
class QD_UNICODE_EXPORT DirectedChar16ProxySink
    : public DirectedProxy<Char16ProxySink, Char16Sink> {
 public:
  using DirectedProxy::DirectedProxy;
};
class QD_UNICODE_EXPORT DirectedChar32ProxySink
    : public DirectedProxy<Char32ProxySink, Char32Sink> {
 public:
  using DirectedProxy::DirectedProxy;
};

#endif
