package com.tovr.gamebox.ad;

import turretmerge.host.HostKey;

/** Encryption with the host's own RSA key. */
public class RSAUtils {
    private RSAUtils() {}

    /** The text encrypted with the host's key (RSA-OAEP, SHA-1), base64. */
    public static String getEntryData(String text) throws Exception {
        return HostKey.current().encryptToBase64(text);
    }
}
