/*
 * Turns taps and SDL events into edits of a UTF-32 string, in which the caret is an index from 0
 * to the length. Changes to the text go through Replace, which filters, limits and stores it,
 * refreshes the display and then notifies. Activation hooks the field to SDL events and
 * deactivation unhooks it, so keys reach a field only while it is focused. The caret image is
 * created on first focus and positioned in LateUpdate.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/SdlEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

#include <SDL.h>
#include <cmath>
#include <exception>

namespace Engine::UI {

namespace {
// Refuses the control characters, including tab and line breaks, which keeps pasted text on one
// line.
bool Typeable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }
} // namespace

std::string InputField::text() const { return Utf8::Encode(m_text); }

void InputField::SetText(const std::string& text) { Replace(Utf8::Decode(text), true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Replace(Utf8::Decode(text), false); }

void InputField::Replace(std::u32string text, bool notify) {
    std::erase_if(text, [](char32_t c) { return !Typeable(c); });
    if (characterLimit > 0 && text.size() > static_cast<std::size_t>(characterLimit))
        text.resize(static_cast<std::size_t>(characterLimit));
    const bool changed = text != m_text;
    m_text = std::move(text);
    m_caret = std::min(m_caret, m_text.size());
    RefreshDisplay();
    // Raised last, so a listener that reads the field finds the new text, a caret within range and
    // an updated label.
    if (changed && notify)
        OnValueChanged.Invoke(Utf8::Encode(m_text));
}

void InputField::SetCaretPosition(std::size_t position) {
    m_caret = std::min(position, m_text.size());
    m_focusTime = Time::unscaledTime(); // the caret shows at once after it moves
}

void InputField::InsertText(const std::string& utf8) {
    std::u32string typed = Utf8::Decode(utf8);
    std::erase_if(typed, [](char32_t c) { return !Typeable(c); });
    if (characterLimit > 0) {
        // Trims what was typed rather than leaving it to Replace, which would cut the end of the
        // existing text. With a limit of 5, "abcd" and the caret at 1, inserting "xy" gives
        // "axbcd".
        const std::size_t room = m_text.size() < static_cast<std::size_t>(characterLimit)
                                     ? static_cast<std::size_t>(characterLimit) - m_text.size() : 0;
        typed.resize(std::min(typed.size(), room));
    }
    if (typed.empty())
        return;
    std::u32string edited = m_text;
    edited.insert(m_caret, typed);
    const std::size_t caret = m_caret + typed.size();
    Replace(std::move(edited), true);
    SetCaretPosition(caret);
}

void InputField::Backspace() {
    if (m_caret == 0)
        return;
    std::u32string edited = m_text;
    edited.erase(m_caret - 1, 1);
    // Worked out before Replace, which may itself pull the caret back: with "hello" and the caret
    // at 5 it already becomes 4, and subtracting afterwards would give 3.
    const std::size_t caret = m_caret - 1;
    Replace(std::move(edited), true);
    SetCaretPosition(caret);
}

void InputField::Delete() {
    if (m_caret >= m_text.size())
        return;
    std::u32string edited = m_text;
    edited.erase(m_caret, 1);
    Replace(std::move(edited), true);
    // The index stays the same, but setting it restarts the blink so the caret is visible.
    SetCaretPosition(m_caret);
}

void InputField::HandleSdlEvent(const SDL_Event& event) {
    if (!m_focused)
        return;
    try {
        Edit(event);
    } catch (const std::exception& error) {
        Log::Error("UI - editing '" + name() + "' failed: " + error.what());
    } catch (...) {
        Log::Error("UI - editing '" + name() + "' failed");
    }
}

void InputField::Edit(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        InsertText(event.text.text);
        return;
    }
    if (event.type != SDL_KEYDOWN)
        return;
    switch (event.key.keysym.sym) {
    case SDLK_BACKSPACE: Backspace(); break;
    case SDLK_DELETE: Delete(); break;
    // The position is unsigned and would wrap below 0, hence the check; going too far right is
    // clamped by SetCaretPosition.
    case SDLK_LEFT: SetCaretPosition(m_caret > 0 ? m_caret - 1 : 0); break;
    case SDLK_RIGHT: SetCaretPosition(m_caret + 1); break;
    case SDLK_HOME: SetCaretPosition(0); break;
    case SDLK_END: SetCaretPosition(m_text.size()); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: DeactivateInputField(); break;
    case SDLK_ESCAPE: Cancel(); break;
    default: break;
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable())
        return;
    gameObject().world().GetSystem<UISystem>().SetSelected(this);
    if (m_focused)
        return;
    m_focused = true;
    // Kept for Cancel. Activating a focused field returns above, so a second tap does not
    // overwrite it in mid-edit.
    m_textAtFocus = m_text;
    SetCaretPosition(m_text.size());
    if (!m_listening) {
        SdlEvents::OnEvent().Add(this, &InputField::HandleSdlEvent);
        m_listening = true;
    }
    // Without SDL video, as in a headless run, the field still takes focus and edits but leaves
    // SDL text input alone.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_StartTextInput();
    RefreshDisplay();
}

void InputField::DeactivateInputField() {
    if (!m_focused)
        return;
    // Cleared before the selection is touched: if that leads back here through OnDeselect, the
    // nested call returns at once and OnEndEdit is raised a single time.
    m_focused = false;
    if (m_listening) {
        SdlEvents::OnEvent().Remove(this, &InputField::HandleSdlEvent);
        m_listening = false;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_StopTextInput();
    // Gives up the selection only if this field still holds it, so one that has moved on to
    // another control is kept.
    if (auto* ui = gameObject().world().FindSystem<UISystem>(); ui && ui->selected() == this)
        ui->SetSelected(nullptr);
    RefreshDisplay();
    OnEndEdit.Invoke(Utf8::Encode(m_text));
}

void InputField::Cancel() {
    // Notifies as well, so listeners that followed the edits hear of the restored text before
    // OnEndEdit reports it.
    Replace(m_textAtFocus, true);
    DeactivateInputField();
}

void InputField::Awake() {
    Selectable::Awake();
    if (!textComponent)
        textComponent = gameObject().GetComponentInChildren<Text>(true);
    if (Text* label = textComponent.get())
        label->wrap = false; // one line: a long name runs on rather than breaking
    RefreshDisplay();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnDestroy() {
    // The subscription refers to this object, so it must not outlive it. Unlike deactivation, this
    // raises no event and touches no other component.
    if (m_listening)
        SdlEvents::OnEvent().Remove(this, &InputField::HandleSdlEvent);
    m_listening = false;
}

void InputField::OnPointerClick(const PointerEventData& data) {
    if (!IsInteractable())
        return;
    const bool wasFocused = m_focused;
    ActivateInputField();
    Text* label = textComponent.get();
    if (!label || !m_focused || (!wasFocused && m_text.empty()))
        return;
    // Put the caret at the character boundary nearest to the finger.
    const float x = label->rectTransform().ScreenToLocal(data.position).x;
    std::size_t best = 0;
    // N characters have N + 1 boundaries, so the end of the text is tried too. On a tie the
    // earlier boundary wins.
    for (std::size_t i = 0; i <= m_text.size(); ++i)
        if (std::abs(label->CaretPosition(i).x - x) < std::abs(label->CaretPosition(best).x - x))
            best = i;
    SetCaretPosition(best);
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::RefreshDisplay() {
    if (Text* label = textComponent.get())
        label->text = Utf8::Encode(m_text);
    // A placeholder on the field's own object is left alone, since deactivating it would switch
    // off the field itself.
    if (Graphic* hint = placeholder.get(); hint && &hint->gameObject() != &gameObject())
        hint->gameObject().SetActive(m_text.empty() && !m_focused);
    if (Image* caret = m_focused ? EnsureCaret() : m_caretImage.get())
        caret->gameObject().SetActive(m_focused);
}

Image* InputField::EnsureCaret() {
    if (m_caretImage || !textComponent)
        return m_caretImage.get();
    GameObject& object = GameObject::Create("Caret", &textComponent->gameObject().transform());
    RectTransform& rect = RectTransform::Of(object);
    // Anchored to the label's bottom-left corner with the pivot at the caret's bottom centre,
    // which is what PlaceCaret's offsets assume.
    rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
    rect.pivot = {0.5f, 0.0f};
    Image& caret = object.AddComponent<Image>();
    // Lets a tap on the caret go through to what lies under it.
    caret.raycastTarget = false;
    m_caretImage = &caret;
    return &caret;
}

void InputField::PlaceCaret() {
    Image* caret = m_caretImage.get();
    Text* label = textComponent.get();
    if (!caret || !label || !m_focused)
        return;
    const auto& layout = label->layout();
    const Rect area = label->rectTransform().rect();
    const glm::vec2 at = label->CaretPosition(m_caret);
    RectTransform& rect = caret->rectTransform();
    // Turns a point in the label's space into an offset from its bottom-left corner. The descender
    // is negative, so with 24 and -6 the caret starts 6 below the baseline and is 30 tall.
    rect.anchoredPosition = {at.x - area.min.x, at.y + layout.descender - area.min.y};
    rect.sizeDelta = {caretWidth, layout.ascender - layout.descender};
    const double phase = (Time::unscaledTime() - m_focusTime) * caretBlinkRate;
    // Visible in the first half of each cycle: at 0.85 blinks per second, about 0.59 s on and 0.59
    // s off. A rate of zero or less keeps it on.
    const bool shown = caretBlinkRate <= 0.0f || phase - std::floor(phase) < 0.5;
    // Blinks through colour, leaving the object's active state to RefreshDisplay, where it follows
    // focus.
    caret->color = shown ? caretColor : glm::vec4(0.0f);
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    PlaceCaret();
}

} // namespace Engine::UI
