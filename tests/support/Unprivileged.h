#pragma once

#include <sys/types.h>
#include <unistd.h>

namespace ombrel::test {

// Permission checks do not apply to root. A test that needs a folder the walk or the writer
// may not enter runs that part as "nobody" while this object lives (effective ids only, so
// root comes back afterwards). Files the part needs must be open to others.
class Unprivileged {
public:
    static constexpr uid_t kNobody = 65534;

    Unprivileged() {
        if (::geteuid() != 0) {
            active_ = true; // permissions already apply
            return;
        }
        active_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
        switched_ = active_;
    }
    ~Unprivileged() {
        if (switched_) {
            (void)::seteuid(0);
            (void)::setegid(0);
        }
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

    // False when the ids could not be changed: the test should skip its permission case.
    bool active() const { return active_; }

private:
    bool active_ = false;
    bool switched_ = false;
};

} // namespace ombrel::test
