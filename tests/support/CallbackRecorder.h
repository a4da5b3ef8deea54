#pragma once
// Records every call of a callback under test: the arguments of each call, in
// order. The callback it hands out may be called from any thread; the test reads
// the calls on its own thread (waiting for them with TestSupport::WaitUntil).

#include "TestSupport.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <tuple>
#include <type_traits>
#include <vector>

namespace TestSupport {

template <typename... Args>
class CallbackRecorder
{
public:
    using Call = std::tuple<std::decay_t<Args>...>;

    // A callback that records into this recorder; it must not outlive it.
    std::function<void(Args...)> Callback()
    {
        return [this](Args... args) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Calls.emplace_back(args...);
        };
    }

    std::size_t Count() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Calls.size();
    }
    std::vector<Call> Calls() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Calls;
    }
    // The last call's arguments; call only when Count() > 0.
    Call Last() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Calls.back();
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Calls.clear();
    }

private:
    mutable std::mutex m_Mutex;
    std::vector<Call> m_Calls;
};

}  // namespace TestSupport
