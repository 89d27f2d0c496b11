#pragma once
// SignalHub: one instance of each signal class, created on first use.

#include "shell/Messaging/ISignal.h"

#include "platform/core/Log.h"
#include "platform/core/TypeName.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Messaging {

class SignalHub {
public:
    template <typename T> T& Get() {
        auto it = signals.find(typeid(T));
        if (it != signals.end()) {
            return static_cast<T&>(*it->second);
        }
        return Bind<T>();
    }

    // Binding a type that is already bound logs an error and keeps the stored instance.
    template <typename T> T& Bind() {
        static_assert(std::is_base_of_v<ISignal, T>, "signals derive from ASignal");
        auto it = signals.find(typeid(T));
        if (it != signals.end()) {
            LogAlreadyRegistered(Platform::TypeName<T>());
            return static_cast<T&>(*it->second);
        }
        auto created = std::make_unique<T>();
        T& instance = *created;
        signals.emplace(typeid(T), std::move(created));
        return instance;
    }

    std::unordered_map<std::type_index, std::unique_ptr<ISignal>> signals;

private:
    static void LogAlreadyRegistered(const std::string& typeName);
};

} // namespace Messaging
