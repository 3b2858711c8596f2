#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A publisher/subscriber event. The subscriber list is immutable once published and replaced
// with a compare-and-swap, so handlers may subscribe or unsubscribe while the event is raised;
// a raise always runs the list as it stood when the raise began, in subscription order.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Event() : m_list(std::make_shared<const List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Token Subscribe(Handler handler) {
        const Token token = m_nextToken.fetch_add(1) + 1;
        Update([&](const List& old) {
            List next = old;
            next.push_back({token, handler});
            return next;
        });
        return token;
    }

    // Unsubscribing an unknown or spent token does nothing.
    void Unsubscribe(Token token) {
        if (token == 0) return;
        Update([&](const List& old) {
            List next;
            next.reserve(old.size());
            for (const auto& entry : old) {
                if (entry.token != token) next.push_back(entry);
            }
            return next;
        });
    }

    // Unsubscribes and clears the caller's token.
    void Unsubscribe(Token* token) {
        Unsubscribe(*token);
        *token = 0;
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> list = m_list.load();
        for (const auto& entry : *list)
            entry.handler(args...);
    }

    bool HasSubscribers() const { return !m_list.load()->empty(); }
    size_t SubscriberCount() const { return m_list.load()->size(); }
    void Clear() { m_list.store(std::make_shared<const List>()); }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <class F>
    void Update(F&& change) {
        std::shared_ptr<const List> old = m_list.load();
        std::shared_ptr<const List> next;
        do {
            next = std::make_shared<const List>(change(*old));
        } while (!m_list.compare_exchange_weak(old, next));
    }

    std::atomic<std::shared_ptr<const List>> m_list;
    std::atomic<Token> m_nextToken{0};
};

}  // namespace engine
