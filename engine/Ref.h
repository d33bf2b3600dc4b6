#pragma once
// Intrusive reference counting. A new object starts with one reference; autorelease()
// hands it to the pool drained after every frame, so that an object nobody retained by
// then is destroyed.
#include <cstddef>
#include <utility>

namespace engine {

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;
  void retain() { ++refs_; }
  void release();
  Ref* autorelease();
  int referenceCount() const { return refs_; }

 private:
  int refs_ = 1;
};

// Drains the pool: releases every object autoreleased since the last drain.
void drainAutoreleasePool();

// A retaining pointer (used for the node arrays scenes keep).
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
  // Takes over the first reference of an object just made with new, without retaining.
  static RefPtr adopt(T* p) {
    RefPtr r;
    r.p_ = p;
    return r;
  }
  RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
  RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  RefPtr& operator=(RefPtr o) { std::swap(p_, o.p_); return *this; }
  ~RefPtr() { if (p_) p_->release(); }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  operator T*() const { return p_; }

 private:
  T* p_ = nullptr;
};

}  // namespace engine
