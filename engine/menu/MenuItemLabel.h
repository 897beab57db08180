#pragma once

#include "engine/base/Color.h"
#include "engine/menu/MenuItem.h"

namespace engine {

// A menu item shown by a label (any node, usually a text label): it grows to 1.2 times its size
// while selected and takes the disabled colour while disabled.
class MenuItemLabel : public MenuItem {
public:
    // Scale of a selected label, relative to its scale when unselected.
    static constexpr float kSelectedZoom = 1.2f;

    // Null when `label` is null.
    static MenuItemLabel* create(Node* label, Ref* target, SEL_MenuHandler selector);
    bool initWithLabel(Node* label, Ref* target, SEL_MenuHandler selector);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    Node* getLabel() const { return m_label; }
    void setLabel(Node* label);
    // Colour shown while disabled (grey by default).
    const Color3B& getDisabledColor() const { return m_disabledColor; }
    void setDisabledColor(const Color3B& color) { m_disabledColor = color; }

    MenuItemLabel() = default;

protected:
    Node* m_label = nullptr; // a child
    Color3B m_disabledColor{126, 126, 126};
    Color3B m_colorBackup;
    float m_originalScale = 1;
};

} // namespace engine
