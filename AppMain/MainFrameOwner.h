#pragma once
// What the main frame asks of whoever made it: to hear when the frame goes, so that
// nothing reaches it afterwards. The application object implements it, so the frame
// needs no header of the application's.

namespace Vantrel {

class MainFrameOwner
{
public:
    virtual void OnNotifyFrameIsDestroyedNow() = 0;

protected:
    ~MainFrameOwner() = default;
};

}  // namespace Vantrel
