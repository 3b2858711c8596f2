#pragma once

#include <array>

#include "ui/framework/Popup.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace tessel {

// A message box: a title, an optional body and up to two buttons, with texts from its template
// or from the parameters "title", "body", "confirm" and "cancel".
class GenericPopup : public Popup {
protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override {}
    void OnUpdate() override;
    void OnButtonClicked(const std::string& name) override;

private:
    std::array<engine::Label*, 5> Labels() const {
        return {m_title, m_titleNoBody, m_body, m_confirmButtonText, m_cancelButtonText};
    }

    engine::Label* m_title = nullptr;
    engine::Label* m_titleNoBody = nullptr;
    engine::Label* m_body = nullptr;
    engine::Button* m_confirmButton = nullptr;
    engine::Label* m_confirmButtonText = nullptr;
    engine::Button* m_cancelButton = nullptr;
    engine::Label* m_cancelButtonText = nullptr;
};

// An empty popup for trying things out.
class DebugPopup : public Popup {
protected:
    void OnInit() override {}
    void OnShow(const Param&) override {}
    void OnHide() override {}
    void OnUpdate() override {}
    void OnButtonClicked(const std::string&) override {}
};

}  // namespace tessel
