/*
 * Fills the Text on the same object with a translated phrase. The setters store their values and
 * end in Refresh, which asks the current source for the translation. Enabling also subscribes
 * Refresh to that source, one source at a time, and disabling ends the subscription.
 */
#include "platform/ui/LocalizedText.h"

#include "platform/app/Engine.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace ek {

void LocalizedText::SetPhrase(std::string phrase) {
    phrase_ = std::move(phrase);
    Refresh();
}

void LocalizedText::SetParams(std::string p1, std::string p2) {
    p1_ = std::move(p1);
    p2_ = std::move(p2);
    Refresh();
}

void LocalizedText::SetParam1(std::string p1) {
    p1_ = std::move(p1);
    Refresh();
}

void LocalizedText::SetParam2(std::string p2) {
    p2_ = std::move(p2);
    Refresh();
}

void LocalizedText::Set(std::string phrase, std::string p1, std::string p2) {
    phrase_ = std::move(phrase);
    p1_ = std::move(p1);
    p2_ = std::move(p2);
    Refresh();
}

void LocalizedText::SetLocalization(Localization* localization) {
    // Must come before the switch, so that the old source no longer calls back. An inactive
    // component only stores the new source and subscribes when it is next enabled.
    Unsubscribe();
    explicit_ = localization;
    if (IsActiveAndEnabled()) OnEnable();
}

Localization* LocalizedText::Source() {
    if (explicit_) return explicit_;
    const Scene& scene = gameObject().GetScene();
    return scene.HasEngine() ? &scene.engine().i18n() : nullptr;
}

void LocalizedText::OnEnable() {
    Subscribe();
    Refresh();
}

void LocalizedText::Subscribe() {
    Localization* source = Source();
    // A second call for the same source returns here, so the callback is not registered twice.
    if (!source || source == subscribedTo_) return;
    Unsubscribe();
    subscribedTo_ = source;
    // The callback captures this, so the subscription must end before the object does; the
    // destructor sees to that.
    subscription_ = source->Subscribe([this] { Refresh(); });
}

void LocalizedText::Unsubscribe() {
    if (!subscribedTo_) return;
    subscribedTo_->Unsubscribe(subscription_);
    subscribedTo_ = nullptr;
    subscription_ = 0;
}

void LocalizedText::Refresh() {
    if (phrase_.empty()) return;
    Text* text = gameObject().GetComponent<Text>();
    Localization* source = Source();
    if (!text || !source) return;
    text->SetText(source->Translate(phrase_, p1_, p2_));
}

}  // namespace ek
