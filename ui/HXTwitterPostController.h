// The microblog composer: logs in through the microblog client (its access data kept in
// the secure store under "authData") and posts the text with the attached picture. A failed
// or cancelled log-in, or a finished post of either outcome, closes it without a message.
#pragma once

#include <memory>

#include "platform/MicroblogClient.h"
#include "ui/TWViewController.h"

class HXTwitterPostController : public TWViewController, public MicroblogEngineDelegate {
public:
    static constexpr const char* kAuthDataKey = "authData";
    static constexpr unsigned kMaxSymbolsWithPicture = 112;
    static constexpr unsigned kMaxSymbols = 140;

    ~HXTwitterPostController() override;
    void viewDidAppear() override;
    void send(Object* sender = nullptr) override;

    // MicroblogEngineDelegate
    void storeCachedAuthDataForUsername(const std::string& data, const std::string& username) override;
    std::optional<std::string> cachedAuthDataForUsername(const std::string& username) override;
    void loginDidFail() override;
    void requestDidFinish(int error) override;

    MicroblogEngine* engine() const { return engine_.get(); }
    std::string service() const override { return "microblog"; }
    std::string className() const override { return "HXTwitterPostController"; }

private:
    std::unique_ptr<MicroblogEngine> engine_;
    RGBAImage picture_;
    friend class TwitterHelper;
};
