package com.tovr.gamebox.ad;

import java.nio.charset.StandardCharsets;

/** URI-component encoding as browsers do it. */
public class URIEncoder {
    private static final char[] HEX = "0123456789ABCDEF".toCharArray();

    private URIEncoder() {}

    /** UTF-8 bytes; A-Z a-z 0-9 - _ . ! ~ * ' ( ) are kept, everything else is %XX. */
    public static String encodeURIComponent(String text) {
        byte[] bytes = text.getBytes(StandardCharsets.UTF_8);
        StringBuilder out = new StringBuilder(bytes.length * 3);
        for (byte b : bytes) {
            int c = b & 0xFF;
            boolean keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                    || "-_.!~*'()".indexOf(c) >= 0;
            if (keep) {
                out.append((char) c);
            } else {
                out.append('%').append(HEX[c >> 4]).append(HEX[c & 0xF]);
            }
        }
        return out.toString();
    }
}
