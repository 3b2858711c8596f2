#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that reports clicks. Screens wire buttons by their node's name.
class Button : public Selectable, public IPointerClickHandler {
public:
    // Raised on a click while the button is interactable.
    Event<> OnClick;

    const std::string& GetName() const;
    // Acts as a click: raises OnClick if the button is interactable; false otherwise.
    bool Click();

    void OnPointerClick(PointerEventData& e) override;
    bool Submit() override { return Click(); }
};

}  // namespace engine
