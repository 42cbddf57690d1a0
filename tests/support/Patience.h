#pragma once
// How long a test waits for work to get on (a child's next step, a thread taking its turn, a
// window showing) before it calls the work stuck. Waits end as soon as the work gets there; this
// only bounds them, generously, so that a busy machine is never taken for a fault.
namespace test {

inline constexpr int kPatienceMs = 300000;

} // namespace test
