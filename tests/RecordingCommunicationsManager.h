#pragma once

#include <IExternalCommunicationsManager.h>

#include <vector>

// The host's communications manager as the tests see it: remembers what the clients asked.
class RecordingCommunicationsManager : public ExternalCommunications::IExternalCommunicationsManager
{
public:
    bool connect() override
    {
        ++connects;
        return connectResult;
    }
    bool connectForUpload() override
    {
        ++uploadConnects;
        return connectResult;
    }
    void disconnect() override { ++disconnects; }
    void reportFailure(int reason) override { failures.push_back(reason); }

    bool connectResult = true;
    int connects = 0;
    int uploadConnects = 0;
    int disconnects = 0;
    std::vector<int> failures;
};
