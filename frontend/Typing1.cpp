#include "frontend/Typing1.h"

#include "core/GameObject.h"
#include "ui/Text.h"

namespace gf::frontend {

void Typing1::Awake() {
    textComp = gameObject().GetComponent<Text>();
}

void Typing1::Typer(const std::string& msg, float startTime) {
    message = msg;
    startdelay = startTime;
    StartCoroutine(TypeIn());
}

Sequence Typing1::TypeIn() {
    co_await Wait(startdelay);
    // `message` is read anew each step: a later Typer call changes what this one writes.
    for (std::size_t n = 0; n <= message.size(); ++n) {
        if (Text* label = textComp.Get()) label->text = message.substr(0, n);
        co_await Wait(typingDelay);
    }
}

}  // namespace gf::frontend
