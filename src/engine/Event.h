#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/AtomicSharedPtr.h"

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

    // A subscription that lasts until Unsubscribe: for listeners that are not components or
    // nodes (a test, a service that ends it itself). Components use the tied forms below.
    Token Subscribe(Handler handler) { return Add(std::move(handler), {}, false); }

    // A subscription that lasts as long as its subscriber: once `life` has expired the handler
    // is never called again, and its entry goes at the next change of the list. No token needs
    // keeping; Unsubscribe still ends it early.
    Token Subscribe(std::weak_ptr<const void> life, Handler handler) {
        return Add(std::move(handler), std::move(life), true);
    }
    // The same for anything with a life token (a component, a node).
    template <class Owner>
    requires requires(const Owner& owner) { owner.LifeToken(); }
    Token Subscribe(const Owner& owner, Handler handler) {
        return Subscribe(owner.LifeToken(), std::move(handler));
    }

    // Unsubscribing an unknown or spent token does nothing.
    void Unsubscribe(Token token) {
        if (token == 0) return;
        Update([&](const List& old) {
            List next;
            next.reserve(old.size());
            for (const auto& entry : old) {
                if (entry.token != token && !entry.Gone()) next.push_back(entry);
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
        const std::shared_ptr<const List> list = m_list.Load();
        for (const auto& entry : *list) {
            if (!entry.Gone()) entry.handler(args...);
        }
    }

    bool HasSubscribers() const { return SubscriberCount() != 0; }
    // Subscribers whose subscription still holds (a tied one whose subscriber is gone does not
    // count).
    size_t SubscriberCount() const {
        size_t count = 0;
        for (const auto& entry : *m_list.Load())
            count += entry.Gone() ? 0 : 1;
        return count;
    }
    void Clear() { m_list.Store(std::make_shared<const List>()); }

private:
    struct Entry {
        Token token;
        Handler handler;
        std::weak_ptr<const void> life;
        bool tied = false;
        bool Gone() const { return tied && life.expired(); }
    };

    Token Add(Handler handler, std::weak_ptr<const void> life, bool tied) {
        const Token token = m_nextToken.fetch_add(1) + 1;
        Update([&](const List& old) {
            List next;
            next.reserve(old.size() + 1);
            for (const auto& entry : old) {
                if (!entry.Gone()) next.push_back(entry);
            }
            next.push_back({token, handler, life, tied});
            return next;
        });
        return token;
    }
    using List = std::vector<Entry>;

    template <class F>
    void Update(F&& change) {
        std::shared_ptr<const List> old = m_list.Load();
        std::shared_ptr<const List> next;
        do {
            next = std::make_shared<const List>(change(*old));
        } while (!m_list.CompareExchange(old, next));
    }

    AtomicSharedPtr<const List> m_list;
    std::atomic<Token> m_nextToken{0};
};

}  // namespace engine
