package pers.study.android2vexa;

/** Implemented by the game: the host calls it once per message with one JSON object text. */
public interface AndroidSendMessageToVexaListener {
    void OnCallback(String json);
}
