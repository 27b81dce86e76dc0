#include "UITestScene.h"

#include "engine/platform/SdlEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <cstring>

using namespace Engine;
using namespace Engine::UI;

class InputFieldTest : public UITestScene {
protected:
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> endings;
    Engine::Subscription changed, ended;

    void SetUp() override {
        Canvas& canvas = MakeCanvas();
        MakeBox("elsewhere", canvas.gameObject(), {0, -800}, {400, 200});
        ConstructionScope scope; // the field's references are set before it wakes, as a template sets them
        field = &MakeBox<InputField>("name", canvas.gameObject(), {}, {800, 120});
        auto& text = GameObject::Create("text", &field->transform());
        RectTransform::Of(text).Stretch();
        label = &text.AddComponent<Text>();
        label->alignment = TextAnchor::MiddleLeft;
        auto& placeholder = GameObject::Create("placeholder", &field->transform());
        RectTransform::Of(placeholder).Stretch();
        hint = &placeholder.AddComponent<Text>();
        hint->text = "Your name";
        field->textComponent = label;
        field->placeholder = hint;
        changed = field->OnValueChanged.Add([this](const std::string& value) { changes.push_back(value); });
        ended = field->OnEndEdit.Add([this](const std::string& value) { endings.push_back(value); });
    }

    void TearDown() override {
        // The world outlives this fixture's journals, and tearing down a focused field ends its edit.
        field->OnValueChanged.RemoveAll();
        field->OnEndEdit.RemoveAll();
    }

    static void Type(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
        SdlEvents::OnEvent().Invoke(event);
    }
    static void Press(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SdlEvents::OnEvent().Invoke(event);
    }
};

TEST_F(InputFieldTest, TapFocusesTypingEditsReturnEnds) {
    Type("ignored"); // nobody listens while the field is not focused
    EXPECT_EQ(field->text(), "");
    Tap(Centre());
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(ui.selected(), field);
    EXPECT_FALSE(hint->gameObject().activeSelf()) << "the placeholder makes way while editing";

    Type("Jo");
    Type("é");
    Press(SDLK_LEFT);
    Type("h");           // in the middle, at the caret
    Press(SDLK_END);
    Press(SDLK_BACKSPACE); // a two-byte character goes as one
    Type("e");
    EXPECT_EQ(field->text(), "Johe");
    EXPECT_EQ(label->text, "Johe");
    EXPECT_EQ(field->caretPosition(), 4u);
    EXPECT_EQ(changes, (std::vector<std::string>{"Jo", "Joé", "Johé", "Joh", "Johe"}));
    EXPECT_TRUE(endings.empty());

    Press(SDLK_RETURN);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ui.selected(), nullptr);
    EXPECT_EQ(endings, std::vector<std::string>{"Johe"});
    Type("x");
    EXPECT_EQ(field->text(), "Johe") << "no typing after the edit ended";
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEditAndEscapeRestores) {
    field->SetTextWithoutNotify("Ann");
    Tap(Centre());
    Type("ie");
    Tap(Centre() + glm::vec2(0, -800));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(endings, std::vector<std::string>{"Annie"});

    Tap(Centre());
    Press(SDLK_DELETE); // the caret is at the end: nothing to delete
    Press(SDLK_HOME);
    Press(SDLK_DELETE);
    EXPECT_EQ(field->text(), "nnie");
    Press(SDLK_ESCAPE);
    EXPECT_EQ(field->text(), "Annie") << "escape gives back the text from before this edit";
    EXPECT_EQ(endings, (std::vector<std::string>{"Annie", "Annie"}));
}

TEST_F(InputFieldTest, TypedTextIsFilteredAndLimited) {
    field->characterLimit = 5;
    field->ActivateInputField();
    Type("ab\x01\n\tc");   // control characters never reach a single-line field
    Type("d\xF0\x9F\x98\x80xyz"); // an emoji counts as one character; the limit stops the rest
    EXPECT_EQ(field->text(), "abcd\xF0\x9F\x98\x80");
    field->SetText("a much longer name");
    EXPECT_EQ(field->text(), "a muc");
    Type("\xC3"); // a broken byte becomes the replacement character, not a crash; no room for it here
    EXPECT_EQ(field->text(), "a muc");
}

TEST_F(InputFieldTest, NonInteractableFieldsDoNotFocus) {
    field->interactable = false;
    Tap(Centre());
    EXPECT_FALSE(field->isFocused());
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, ProgrammaticFocusAndClearAsTheNameEditorDoes) {
    field->SetTextWithoutNotify("OLD");
    field->ActivateInputField();
    field->SetText("");
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(changes, std::vector<std::string>{""});
    Type("NEW");
    field->gameObject().SetActive(false); // hiding the field ends the edit too
    EXPECT_EQ(endings, std::vector<std::string>{"NEW"});
}

TEST_F(InputFieldTest, TheCaretSitsAfterTheTypedTextAndTapsMoveIt) {
    Tap(Centre());
    Type("WWWW");
    runner.StepFrames(1);
    Image* caret = label->gameObject().GetComponentInChildren<Image>();
    ASSERT_NE(caret, nullptr);
    const float textRight = label->rectTransform().LocalToScreen(label->CaretPosition(4)).x;
    EXPECT_NEAR(caret->rectTransform().screenBounds().center().x, textRight, 0.5f);
    EXPECT_GT(textRight, label->rectTransform().screenBounds().min.x + 50.0f);

    // A tap near the left edge of the text puts the caret before the first letter.
    Tap({label->rectTransform().screenBounds().min.x + 2.0f, Centre().y});
    EXPECT_EQ(field->caretPosition(), 0u);
    Press(SDLK_END);
    Press(SDLK_RETURN);
    runner.StepFrames(1);
    EXPECT_FALSE(caret->gameObject().activeSelf());
}
