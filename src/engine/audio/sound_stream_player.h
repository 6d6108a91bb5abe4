#pragma once
// SoundStreamPlayer: a node that plays a short sound on one of the AudioServer's sound
// channels: its own `channel` when one is set, else the first free one. A busy channel is
// never interrupted: the play is dropped. Playback is not held while the tree is paused.

#include "engine/audio/audio_server.h"
#include "engine/core/node.h"

namespace engine {

class SoundStreamPlayer : public Node {
public:
    SoundStreamPlayer() = default;
    explicit SoundStreamPlayer(std::string name) : Node(std::move(name)) {}

    SoundHandle get_stream() const { return stream_; }
    void set_stream(SoundHandle stream) { stream_ = stream; }
    double get_volume_db() const { return volume_db_; }
    void set_volume_db(double volume_db);
    // AudioServer::ANY_CHANNEL (the default) or a channel of its own.
    int get_channel() const { return channel_; }
    void set_channel(int channel) { channel_ = channel; }

    // False when the sound was dropped (no stream, or no free channel).
    bool play();
    void stop();
    // True while the channel still plays this player's last sound.
    bool is_playing() const;

protected:
    void exit_tree() override { stop(); }

private:
    SoundHandle stream_;
    double volume_db_ = 0.0;
    int channel_ = AudioServer::ANY_CHANNEL;
    int playing_channel_ = -1;
    uint64_t playing_serial_ = 0;
};

}  // namespace engine
