#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <string>

union SDL_Event;

namespace Engine::UI {

class Image;
class Text;

// A single-line text input. A tap focuses it (the caret goes to the nearest character) and SDL
// text input starts; typing, backspace/delete, left/right/home/end edit; Return or a press
// elsewhere ends the edit, Escape ends it with the text it had when focused. OnValueChanged
// follows every change, OnEndEdit reports the text when editing ends.
class InputField : public Selectable {
public:
    Ref<Text> textComponent;  // shows the text
    Ref<Graphic> placeholder; // shown while the text is empty
    int characterLimit = 0;   // in characters; 0 for none
    glm::vec4 caretColor{0.1f, 0.1f, 0.1f, 1.0f};
    float caretWidth = 4.0f;
    float caretBlinkRate = 0.85f; // blinks per second

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    std::string text() const;
    void SetText(const std::string& text); // raises OnValueChanged when it differs
    void SetTextWithoutNotify(const std::string& text);
    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();
    std::size_t caretPosition() const { return m_caret; }
    void SetCaretPosition(std::size_t position);

    // Editing as the keyboard drives it (public for the bot player and tests).
    void InsertText(const std::string& utf8);
    void Backspace();
    void Delete();
    void HandleSdlEvent(const SDL_Event& event);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnDeselect() override;

private:
    void Edit(const SDL_Event& event); // listeners' failures stop at HandleSdlEvent
    void Replace(std::u32string text, bool notify);
    void RefreshDisplay();
    void PlaceCaret();
    void Cancel();
    Image* EnsureCaret();

    std::u32string m_text;
    std::size_t m_caret = 0;
    bool m_focused = false;
    std::u32string m_textAtFocus;
    double m_focusTime = 0.0;
    Ref<Image> m_caretImage;
    bool m_listening = false;
};

} // namespace Engine::UI
