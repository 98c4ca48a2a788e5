#pragma once

#include <string>

#include "core/Component.h"
#include "core/Ref.h"
#include "sequences/Sequence.h"

namespace gf {
class Text;
}

namespace gf::frontend {

// Types a message into the label on its object, one character a step, after a start delay.
class Typing1 : public Component {
  public:
    std::string message = "Hello World";
    Ref<Text> textComp;
    float startdelay = 2.0f;
    float typingDelay = 0.001f;

    // Starts another typing sequence; earlier ones go on writing their own prefix length.
    void Typer(const std::string& msg, float startTime);

  protected:
    void Awake() override;

  private:
    Sequence TypeIn();
};

}  // namespace gf::frontend
